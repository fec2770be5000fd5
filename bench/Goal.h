#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

/// The median time of some runs of `work`, in milliseconds. `prepare` runs untimed before each.
inline double medianMs(const std::function<void()>& work, const std::function<void()>& prepare = {},
                       int runs = 9) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// Prints each figure of a benchmark beside its goal. A benchmark's main returns exitCode().
class Goals {
public:
    void atMost(const char* what, double figure, double goal, const char* unit = "ms") {
        const bool met = figure <= goal;
        m_missed |= !met;
        std::printf("%-60s %9.2f %-5s goal %g: %s\n", what, figure, unit, goal, met ? "met" : "MISSED");
    }

    /// A figure without a goal of its own.
    static void note(const char* what, double figure, const char* unit = "ms") {
        std::printf("%-60s %9.2f %s\n", what, figure, unit);
    }

    int exitCode() const { return m_missed ? EXIT_FAILURE : EXIT_SUCCESS; }

private:
    bool m_missed = false;
};
