#pragma once

// The states of bookings and of their lines as the SQL reads them. Each condition that statements share
// is written once here, beside the numbers that it relies on.

#include "protocol/BookingCodes.h"
#include "server/store/SqlText.h"

namespace server {

enum class LineState { Reserved = 0, Out = 1, Returned = 2, Released = 3 };

static_assert(int(BookingStatus::Open) == 0 && int(BookingStatus::Charged) == 99);
static_assert(int(LineState::Reserved) == 0 && int(LineState::Out) == 1 && int(LineState::Returned) == 2);

/// A booking that still holds what it booked: open, or charged and not yet discharged.
inline constexpr SqlPiece kBookingHolds = "status IN (0, 99)";
/// A booking that is open: not charged yet, nor over.
inline constexpr SqlPiece kBookingOpen = "status = 0";
/// A line whose thing is still taken by its booking: reserved, or out with the patron.
inline constexpr SqlPiece kLineHeld = "state < 2";
/// A line whose thing is out with the patron.
inline constexpr SqlPiece kLineOut = "state = 1";

} // namespace server
