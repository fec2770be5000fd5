#pragma once

#include "protocol/Status.h"
#include "server/policy/DeskPolicy.h"

namespace server {

/// One way in which the start or the end of a booking misses the opening hours.
struct CalendarConflict {
    bool operator==(const CalendarConflict&) const = default;

    Status reason;
    bool atStart;
    int libraryMinute = 0; ///< The opening or closing time that is missed, in minutes after midnight.
};

/// Holds a booking against the calendars that the policy has for its type. Only its start and its end
/// must fall into opening hours: material may stay out overnight.
QList<CalendarConflict> calendarConflicts(Store& db, const DeskPolicy& policy, BookingType type,
                                          const TimeRange& range);

} // namespace server
