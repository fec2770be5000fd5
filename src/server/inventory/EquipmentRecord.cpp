#include "server/inventory/EquipmentRecord.h"

#include "server/booking/BookingStates.h"

namespace server {

EquipmentRecord equipmentOf(const Call& call, Tag tag) {
    const int id = call.number(tag);
    const auto [typeId, isGroup, groupId, roomId] = call.db.one<int, bool, int, int>(
        "SELECT equipment_type_id, is_group, group_id, room_id FROM equipment WHERE id = ?", id);
    return {id, typeId, isGroup, groupId, roomId};
}

EquipmentRecord pieceOf(const Call& call, Tag tag) {
    const EquipmentRecord piece = equipmentOf(call, tag);
    if (piece.isGroup)
        fail(QStringLiteral("equipment %1 is a group").arg(piece.id));
    return piece;
}

EquipmentRecord groupOf(const Call& call, Tag tag) {
    const EquipmentRecord group = equipmentOf(call, tag);
    if (!group.isGroup)
        fail(QStringLiteral("equipment %1 is no group").arg(group.id));
    return group;
}

bool hasStatus(Store& db, int equipmentId, EquipmentStatus status) {
    return db.exists("SELECT 1 FROM equipment_status WHERE equipment_id = ? AND status_type_id = ?",
                     equipmentId, status);
}

bool isBooked(Store& db, int equipmentId) {
    return db.exists(sqlText<"SELECT 1 FROM booking_equipment WHERE equipment_id = ? AND ", kLineHeld>,
                     equipmentId);
}

QList<int> holdersOf(Store& db, const EquipmentRecord& equipment) {
    return db.all<int>("SELECT id FROM equipment WHERE id IN (?1, ?2) OR group_id = ?1", equipment.id,
                       equipment.groupId);
}

bool isHeld(Store& db, const EquipmentRecord& equipment) {
    return std::ranges::any_of(holdersOf(db, equipment), [&](int id) { return isBooked(db, id); });
}

QString groupValue(Store& db, int groupId) {
    return db.one<QString>(
        "SELECT printf('%.2f', total(replacement_value) / 100) FROM equipment WHERE group_id = ?", groupId);
}

void touchBooking(Store& db, int bookingId) {
    db.run("UPDATE booking SET update_stamp = update_stamp + 1 WHERE id = ?", bookingId);
}

} // namespace server
