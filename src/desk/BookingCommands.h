#pragma once

#include "desk/NamedBooking.h"
#include "protocol/BookingCodes.h"

#include <QString>

class Grid;

// The commands on a booking of a list. Each checks the operator's right and reports its own failures.

/// The column of a booking grid that holds the status. Column 0 holds the id.
constexpr int kBookingStatusColumn = 1;

/// The status of the grid's current row.
BookingStatus currentBookingStatus(const Grid& grid);

/// The current row's cell under "Requester"; empty when the grid has no such column.
QString GetSelectedRequester(const Grid& grid);

/// The booking of the grid's current row: its id, and its number where the grid has a column of them.
NamedBooking currentBooking(const Grid& grid);

/// Charges the booking, prints it by the preference and marks the grid's current row. True when charged.
bool ChargeBookingMain(int bookingId, Grid& grid);

/// Shows the discharge dialog. When that completes the booking it marks the current row and answers true.
bool DischargeBookingMain(int bookingId, Grid& grid);

/// Asks, has the server verify, and cancels. True when cancelled; the row is the caller's business.
bool cancelBookingMain(const NamedBooking& booking);

/// cancelBookingMain for a caller that has asked its own question.
bool verifyAndCancelBooking(const NamedBooking& booking, const QString& caller);
