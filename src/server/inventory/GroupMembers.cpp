// Pieces joining and leaving groups. A booking names a group, and so holds whatever members it has.

#include "server/booking/BookingStates.h"
#include "server/booking/StoredBooking.h"
#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"
#include "server/inventory/PoolReliance.h"
#include "server/inventory/Stamps.h"

namespace server {
namespace {

void replyGroupValue(Call& call, int groupId) {
    const QString value = groupValue(call.db, groupId);
    call.reply.add("MVL", value).add("EQVR", value);
}

bool isFitToChange(Store& db, const EquipmentRecord& group) {
    return !db.exists("SELECT 1 FROM equipment_status WHERE equipment_id = ? AND status_type_id <> ?",
                      group.id, EquipmentStatus::NotCharged);
}

void addMember(Call& call) {
    const EquipmentRecord piece = pieceOf(call);
    const EquipmentRecord group = groupOf(call, "GRPID");
    if (piece.groupId != group.id) {
        if (!isFitToChange(call.db, group) || hasStatus(call.db, piece.id, EquipmentStatus::Charged))
            refuse(Status::GroupStatusForbids);
        if (PoolReliance(call.db, ResourceKind::Equipment, piece.id).exists())
            refuse(Status::MemberAndGroupScheduled);
        const bool groupIsBooked = isBooked(call.db, group.id);
        if (isBooked(call.db, piece.id)) {
            if (groupIsBooked)
                refuse(Status::MemberAndGroupScheduled);
            if (piece.roomId != group.roomId)
                refuse(Status::ScheduledInBookings);
        }
        if (groupIsBooked || isBooked(call.db, piece.groupId))
            call.reply.status = Status::GroupBookingsUpdated;
        updateStamped(call, "equipment", piece.id, {{"group_id", group.id}, {"room_id", group.roomId}});
    }
    replyGroupValue(call, group.id);
    call.replyFields("SELECT location_id LOC, room_id RID FROM equipment_listing WHERE id = ?", piece.id);
}

void removeMember(Call& call) {
    const EquipmentRecord piece = pieceOf(call);
    const EquipmentRecord group = groupOf(call, "GRPID");
    if (piece.groupId != group.id)
        fail(QStringLiteral("equipment %1 is no member of group %2").arg(piece.id).arg(group.id));
    if (hasStatus(call.db, group.id, EquipmentStatus::Charged))
        refuse(Status::GroupStatusForbids);

    updateStamped(call, "equipment", piece.id, {{"group_id", nullptr}});
    replyGroupValue(call, group.id);
    const bool groupIsBooked = isBooked(call.db, group.id);
    call.reply.add("BX", groupIsBooked);
    if (groupIsBooked)
        call.reply.status = Status::BookingsExist;
}

/// Another desk may have booked the piece since it left the group.
bool isHeldDuring(Store& db, const EquipmentRecord& piece, int bookingId) {
    const StoredBooking booking = StoredBooking::load(db, bookingId);
    return Availability(db, booking.claimant(), 0)
        .check(EquipmentWant{.equipmentId = piece.id}, booking.held)
        .has_value();
}

void keepInGroupBookings(Call& call) {
    const EquipmentRecord piece = pieceOf(call);
    const int groupId = groupOf(call, "GRPID").id;
    const auto lines = call.db.all<int, bool>(sqlText<R"(
        SELECT booking_id, is_in_room FROM booking_equipment
         WHERE equipment_id = ?1 AND state = 0
           AND booking_id NOT IN (SELECT booking_id FROM booking_equipment WHERE equipment_id = ?2 AND )",
                                                      kLineHeld, R"())">,
                                              groupId, piece.id);
    for (const auto& [bookingId, isInRoom] : lines) {
        if (isHeldDuring(call.db, piece, bookingId))
            refuse(Status::MemberAndGroupScheduled);
        call.db.insert("booking_equipment",
                       {{"booking_id", bookingId}, {"equipment_id", piece.id}, {"is_in_room", isInRoom}});
        touchBooking(call.db, bookingId);
    }
    replyGroupValue(call, groupId);
}

} // namespace

void addGroupMemberRoutes(Routes& routes) {
    // A piece that is made for a group joins it with its first save.
    routes.write("NEWGITM", Right::UpdateEquipment | Right::AddEquipment, addMember);
    routes.write("REMGITM", Right::UpdateEquipment, removeMember);
    routes.write("AETGB", Right::UpdateEquipment, keepInGroupBookings);
}

} // namespace server
