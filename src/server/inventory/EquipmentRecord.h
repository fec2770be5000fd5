#pragma once

#include "protocol/InventoryCodes.h"
#include "server/frame/Call.h"

namespace server {

/// What the handlers need to know of a piece or a group before they change it.
struct EquipmentRecord {
    int id = 0;
    int typeId = 0;
    bool isGroup = false;
    int groupId = 0; ///< 0 unless it is a member of a group.
    int roomId = 0;
};

/// The piece or group that the field names. Fails when there is none.
EquipmentRecord equipmentOf(const Call& call, Tag tag = "EID");
/// The same, and fails when it is of the other kind.
EquipmentRecord pieceOf(const Call& call, Tag tag = "EID");
EquipmentRecord groupOf(const Call& call, Tag tag = "EID");

bool hasStatus(Store& db, int equipmentId, EquipmentStatus status);

/// Whether an open or charged booking names just this piece or group.
bool isBooked(Store& db, int equipmentId);

/// The ids under which a booking can hold it: its own, its group's and its members'.
QList<int> holdersOf(Store& db, const EquipmentRecord& equipment);

/// Whether an open or charged booking holds it under any of those ids.
bool isHeld(Store& db, const EquipmentRecord& equipment);

/// The sum of the members' replacement values, as decimal text.
QString groupValue(Store& db, int groupId);

/// Tells the windows that have the booking open that their copies are stale.
void touchBooking(Store& db, int bookingId);

} // namespace server
