#pragma once

#include <QDateTime>

#include <algorithm>

namespace server {

/// A length of time, or a wall-clock time counted as the store's `unixepoch()` counts it.
using Seconds = qint64;

constexpr Seconds kMinute = 60;
constexpr Seconds kHour = 60 * kMinute;
constexpr Seconds kDay = 24 * kHour;

inline Seconds toSeconds(const QDateTime& time) {
    return time.toSecsSinceEpoch();
}

/// A stretch of time whose end is not part of it.
struct Span {
    bool overlaps(Span other) const { return from < other.until && other.from < until; }
    bool contains(Seconds instant) const { return from <= instant && instant < until; }
    /// Whether the two overlap or lie less than `gap` apart.
    bool isWithin(Seconds gap, Span other) const { return overlaps({other.from - gap, other.until + gap}); }
    /// This span, lengthened as far as needed to contain the instant.
    Span reaching(Seconds instant) const { return {std::min(from, instant), std::max(until, instant + 1)}; }

    Seconds from = 0;
    Seconds until = 0;
};

/// Minutes needed before a booking's start and after its end.
struct HandlingTimes {
    int setup = 0;
    int cleanup = 0;
};

/// The start and end of a booking, as the patron knows them.
struct TimeRange {
    /// The time for which such a booking holds its room and material; never none at all.
    Span held(HandlingTimes handling = {}) const {
        const Span span{toSeconds(start) - handling.setup * kMinute,
                        toSeconds(end) + handling.cleanup * kMinute};
        return span.reaching(toSeconds(start));
    }

    QDateTime start;
    QDateTime end;
};

} // namespace server
