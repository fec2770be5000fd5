#pragma once

#include <QStringList>
#include <QTime>

#include <array>

/// The slot lengths that the "Interval" preference chooses from.
inline constexpr std::array<int, 6> kIntervalMinutes{5, 10, 15, 20, 30, 60};

/// The bookable day cut into equal slots. A window keeps a copy, so that Options cannot move it.
struct TimeSlots {
    /// The slots of the "Start", "End" and "Interval" preferences.
    static TimeSlots of(int startHour, int endHour, int interval);

    /// Boundary 0 is the start of the day and boundary `count` its end.
    QTime time(int boundary) const;
    /// The boundary as "6:10 AM" or "13:00 PM": the hour stays on the 24-hour clock.
    QString label(int boundary) const;
    QStringList labels() const;
    /// The last boundary that is not after the time, kept within the day.
    int boundaryAt(QTime time) const;
    int perHour() const { return 60 / minutes; }

    int firstHour = 0;
    int lastHour = 0; ///< On the 24-hour clock.
    int minutes = 60;
    int count = 0;
};

inline TimeSlots gTimeSlots;
inline int gIntervalCount = 0;
inline int gIntervalsPerHour = 0;
inline QStringList gIntervalLabels; ///< Entries 0 to gIntervalCount.

/// Makes these the slots of the program.
void setTimeSlots(const TimeSlots& timeSlots);
