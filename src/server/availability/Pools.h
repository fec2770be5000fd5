#pragma once

#include "server/availability/Wants.h"
#include "server/policy/DeskPolicy.h"

#include <map>

namespace server {

/// Says which units can meet a generic request, booked or not. Nothing with a blocking status is in a
/// pool. It remembers its answers, and so serves one transaction.
class Pools {
public:
    explicit Pools(Store& db) : m_db(db) {}

    const DeskPolicy& policyOf(int deskId);

    /// The rooms that fit and that the patron group may use, the smallest first.
    QList<int> of(const RoomWant& want, int deskId, int patronGroupId);
    /// The groups, or the pieces outside groups, in the storage rooms of the policy's locations.
    QList<int> of(const EquipmentWant& want, int deskId, int patronGroupId);
    /// The copies at the policy's locations that have the media type, or none.
    QList<int> of(const ItemWant& want, int deskId, int patronGroupId);

private:
    struct Room {
        int id;
        int typeId;
        int capacity;
    };

    const QList<Room>& roomsAt(int locationId);

    Store& m_db;
    std::map<int, DeskPolicy> m_policies;
    std::map<int, QList<Room>> m_roomsByLocation;
    std::map<std::tuple<int, int, int, BookingType>, bool> m_usableRoomTypes;
    std::map<std::pair<int, EquipmentWant>, QList<int>> m_equipment;
    std::map<std::pair<int, ItemWant>, QList<int>> m_items;
};

} // namespace server
