// Deleting rooms, pieces and groups. Past bookings do not stand in the way.

#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"
#include "server/inventory/PoolReliance.h"

namespace server {
namespace {

/// The id of the record that the field names. Refuses, with the reason, when it may not be deleted.
int deletable(const Call& call, DeletableKind kind, Tag tag) {
    if (kind == DeletableKind::Room) {
        const int id = call.id(tag, "room");
        if (call.db.exists(sqlText<"SELECT 1 FROM booking WHERE room_id = ? AND ", kBookingHolds>, id) ||
            PoolReliance(call.db, ResourceKind::Room, id).exists())
            refuse(Status::RoomBooked);
        if (call.db.exists("SELECT 1 FROM equipment WHERE room_id = ?", id))
            refuse(Status::RoomInUse);
        return id;
    }
    // A group that is deleted leaves its members behind, and their own bookings with them.
    const EquipmentRecord equipment = kind == DeletableKind::Group ? groupOf(call, tag) : pieceOf(call, tag);
    if (isBooked(call.db, equipment.id) || isBooked(call.db, equipment.groupId) ||
        PoolReliance(call.db, ResourceKind::Equipment, equipment.id).exists())
        refuse(Status::BookingsExist);
    return equipment.id;
}

void verifyDelete(Call& call) {
    deletable(call, call.choice("VTY", DeletableKind::Room, DeletableKind::Group), "VID");
}

void deleteRoom(Call& call) {
    call.db.remove("room", deletable(call, DeletableKind::Room, "RID"));
}

void deletePiece(Call& call) {
    call.db.remove("equipment", deletable(call, DeletableKind::Equipment, "EID"));
}

void deleteGroup(Call& call) {
    call.db.remove("equipment", deletable(call, DeletableKind::Group, "EID"));
}

} // namespace

void addInventoryDeleteRoutes(Routes& routes) {
    routes.read("VERDELE", verifyDelete);
    routes.write("REMROOM", Right::DeleteRoom, deleteRoom);
    routes.write("REMEQIP", Right::DeleteEquipment, deletePiece);
    routes.write("REMGRP", Right::DeleteEquipment, deleteGroup);
}

} // namespace server
