#include "server/availability/Pools.h"

namespace server {
namespace {

template <typename Map>
const typename Map::mapped_type& remembered(Map& answers, const typename Map::key_type& key, auto ask) {
    const auto known = answers.find(key);
    return known != answers.end() ? known->second : answers.emplace(key, ask()).first->second;
}

bool hasCapacity(int capacity, const RoomWant& want) {
    if (want.capacity == 0)
        return true;
    return want.compare == CapacityCompare::AtLeast ? capacity >= want.capacity : capacity <= want.capacity;
}

} // namespace

const DeskPolicy& Pools::policyOf(int deskId) {
    return m_policies.try_emplace(deskId, m_db, deskId).first->second;
}

const QList<Pools::Room>& Pools::roomsAt(int locationId) {
    return remembered(m_roomsByLocation, locationId, [&] {
        QList<Room> rooms;
        for (
            const auto& [id, typeId, capacity] : m_db.all<int, int, int>(
                R"(SELECT r.id, r.room_type_id, r.capacity FROM room r JOIN room_type t ON t.id = r.room_type_id
                     WHERE r.location_id = ? AND NOT t.is_storage
                       AND NOT EXISTS (SELECT 1 FROM room_status s JOIN room_status_type st ON st.id = s.status_type_id
                                        WHERE s.room_id = r.id AND st.blocks_booking)
                     ORDER BY r.capacity, r.id)",
                locationId))
            rooms.append({id, typeId, capacity});
        return rooms;
    });
}

QList<int> Pools::of(const RoomWant& want, int deskId, int patronGroupId) {
    const DeskPolicy& policy = policyOf(deskId);
    const auto isUsable = [&](int typeId) {
        return remembered(m_usableRoomTypes, {policy.groupId, typeId, patronGroupId, want.use},
                          [&] { return policy.mayUseRoomType(typeId, patronGroupId, want.use); });
    };
    QList<int> pool;
    for (const Room& room : roomsAt(want.locationId)) {
        const bool isOfType = want.typeId == 0 || want.typeId == room.typeId;
        if (isOfType && hasCapacity(room.capacity, want) && isUsable(room.typeId))
            pool.append(room.id);
    }
    return pool;
}

QList<int> Pools::of(const EquipmentWant& want, int deskId, int) {
    const int groupId = policyOf(deskId).groupId;
    return remembered(m_equipment, {groupId, want}, [&] {
        return m_db.all<int>(
            R"(SELECT e.id FROM equipment e INDEXED BY equipment_by_type
                CROSS JOIN room r ON r.id = e.room_id
                CROSS JOIN room_type t ON t.id = r.room_type_id
                CROSS JOIN policy_location p ON p.location_id = r.location_id
                WHERE e.equipment_type_id = ? AND e.group_id IS NULL AND t.is_storage AND p.policy_group_id = ?
                  AND NOT EXISTS (SELECT 1 FROM equipment m
                                   CROSS JOIN equipment_status s ON s.equipment_id = m.id
                                   CROSS JOIN equipment_status_type st ON st.id = s.status_type_id
                                   WHERE (m.id = e.id OR m.group_id = e.id) AND st.blocks_booking)
                ORDER BY r.location_id <> ?, e.id)",
            want.typeId, groupId, deskId);
    });
}

QList<int> Pools::of(const ItemWant& want, int deskId, int) {
    const int groupId = policyOf(deskId).groupId;
    return remembered(m_items, {groupId, want}, [&] {
        return m_db.all<int>(
            R"(SELECT i.id FROM bib_holding h
                CROSS JOIN item i ON i.holding_id = h.holding_id
                CROSS JOIN policy_location p ON p.location_id = i.location_id
                WHERE h.bib_id = ?1 AND ?2 IN (0, h.holding_id) AND ifnull(i.media_type_id, ?3) = ?3
                  AND p.policy_group_id = ?4
                  AND NOT EXISTS (SELECT 1 FROM item_status s JOIN item_status_type st ON st.id = s.status_type_id
                                   WHERE s.item_id = i.id AND st.blocks_booking)
                ORDER BY i.location_id <> ?5, i.id)",
            want.bibId, want.holdingId, want.mediaTypeId, groupId, deskId);
    });
}

} // namespace server
