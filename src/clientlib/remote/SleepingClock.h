#pragma once

#include <chrono>

/// The clock by which the desk judges how long ago it sent a write: it goes on while the computer
/// sleeps, as the server's own clock does, so that a desk that slept for days knows it.
struct SleepingClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<SleepingClock>;
    static time_point now();

    /// Where a desk reads it; a test gives one that it moves.
    using Read = time_point (*)();
};
