#include "clientlib/remote/SleepingClock.h"

#include <time.h>

SleepingClock::time_point SleepingClock::now() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}
