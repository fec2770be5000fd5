#pragma once

#include "server/booking/StoredBooking.h"

namespace server {

/// Charges all of an open booking, after assigning what it asks for generically. Answers the "CHFA"
/// rows of whatever prevents that; the caller then undoes the transaction.
[[nodiscard]] Rows chargeBooking(Store& db, const Clerk& clerk, StoredBooking& booking);

/// Takes back these lines of a charged booking. When only what goes with the room is left, that comes
/// back too and the booking is complete. Answers the lines that came back. `booking` is read again.
QList<BookingLine> dischargeLines(Store& db, const Clerk& clerk, StoredBooking& booking,
                                  QList<BookingLine> lines);

} // namespace server
