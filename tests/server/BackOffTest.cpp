#include "server/frame/BackOff.h"

#include <gtest/gtest.h>

using namespace server;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

struct Case {
    const char* what;
    BackOff::Rule rule;
    std::vector<seconds> waits; ///< the wait after each failure in turn
};

} // namespace

TEST(BackOff, AfterAFewFailuresEachWaitsTwiceAsLongUpToTheLongest) {
    const Case cases[] = {
        {"an operator id",
         {.freeFailures = 3, .firstWait = seconds(1), .longestWait = seconds(60), .forgottenAfter = hours(1)},
         {seconds(0), seconds(0), seconds(1), seconds(2), seconds(4), seconds(8), seconds(16), seconds(32),
          seconds(60), seconds(60)}},
        {"an address",
         {.freeFailures = 2, .firstWait = seconds(60), .longestWait = hours(1), .forgottenAfter = hours(2)},
         {seconds(0), minutes(1), minutes(2), minutes(4), minutes(8), minutes(16), minutes(32), hours(1),
          hours(1)}},
    };
    for (const auto& [what, rule, waits] : cases) {
        SCOPED_TRACE(what);
        BackOff backOff(rule);
        const BackOff::Clock::time_point start;
        BackOff::Clock::time_point now = start;
        int failures = 0;
        for (const seconds wait : waits) {
            // What may be under way at once: the failures left, then one after each wait.
            EXPECT_EQ(backOff.allowance("k", now), std::max(1, rule.freeFailures - failures));
            backOff.failed("k", now);
            ++failures;
            EXPECT_EQ(backOff.waiting("k", now + wait / 2), wait > seconds(0)) << wait.count();
            EXPECT_EQ(backOff.allowance("k", now + wait / 2),
                      wait > seconds(0) ? 0 : rule.freeFailures - failures);
            EXPECT_FALSE(backOff.waiting("k", now + wait));
            EXPECT_EQ(backOff.allowance("other", now), rule.freeFailures) << "each key counts alone";
            now += wait;
        }
        EXPECT_FALSE(backOff.rightLately("k", now));
        backOff.succeeded("k", now);
        EXPECT_EQ(backOff.allowance("k", now), rule.freeFailures) << "a success starts afresh";
        EXPECT_TRUE(backOff.rightLately("k", now + rule.forgottenAfter));
        EXPECT_FALSE(backOff.rightLately("k", now + rule.forgottenAfter + seconds(1)));
        EXPECT_FALSE(backOff.rightLately("other", now));
        backOff.failed("k", now);
        EXPECT_FALSE(backOff.rightLately("k", now)) << "a failure ends it";
        EXPECT_EQ(backOff.allowance("k", now), rule.freeFailures - 1);

        // After a quiet spell the failures are forgotten.
        for (int n = 0; n < rule.freeFailures - 1; ++n)
            backOff.failed("quiet", start);
        const auto later = start + rule.forgottenAfter + seconds(1);
        EXPECT_EQ(backOff.allowance("quiet", later), rule.freeFailures);
        backOff.failed("quiet", later);
        EXPECT_FALSE(backOff.waiting("quiet", later));
    }
}
