#pragma once

#include <QString>

// Equipment that pending bookings of its room use stays there, unless an operator who has the right
// agrees to take it out of those bookings. That happens only just before the move.

/// Asks the server whether bookings use the piece or group, which stands in this room. Changes nothing.
bool isUsedInBookings(int equipmentId, int roomId);

/// Whether the operator is to be asked about moving booked equipment that has this status.
bool mayMoveBookedEquipment(const QString& status);

bool confirmMovingBookedEquipment();

/// Takes the piece or group out of its room's pending bookings. False, after a message, when it stays
/// in them.
bool releaseFromBookings(int equipmentId, const QString& caller,
                         const QString& refusal = "Booking exist for Pickup or Delivery.");
