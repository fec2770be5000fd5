#pragma once

#include "server/booking/StoredBooking.h"

namespace server {

enum class AssignFor {
    /// Ahead of time. What is assigned stays so, and a unit that is out but not overdue will do.
    Schedule,
    /// Now. Only what is on the shelf will do; an earlier choice gives way if it is not.
    Charge,
};

/// Gives the generic lines of an open booking their rooms, items and equipment, and answers the lines
/// for which nothing could be found. `booking` is read again. Its update stamp stays as it is.
QList<BookingLine> assignGenerics(Store& db, StoredBooking& booking, AssignFor purpose, const QDateTime& now);

/// The numbers that report a line of this kind, at a charge and in the schedule monitor.
struct LineProblems {
    Status stillOut;
    Status nothingToAssign;
    Status hasStatus;
};
const LineProblems& problemsOf(ResourceKind kind);

} // namespace server
