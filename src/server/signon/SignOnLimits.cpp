#include "server/signon/SignOnLimits.h"

namespace server {

BackOff& failedSignOns() {
    using std::chrono::seconds;
    static BackOff table({.freeFailures = 3,
                          .firstWait = seconds(1),
                          .longestWait = seconds(60),
                          .forgottenAfter = std::chrono::hours(1)});
    return table;
}

} // namespace server
