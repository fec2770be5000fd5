#pragma once

#include "protocol/BookingCodes.h"

#include <compare>
#include <variant>

// What a booking can ask for: a particular thing, or any one of a pool. An id of 0 is not given.

namespace server {

/// A room, or any room at a location that is of a type and a capacity.
struct RoomWant {
    static constexpr ResourceKind kind = ResourceKind::Room;
    bool isGeneric() const { return roomId == 0; }
    auto operator<=>(const RoomWant&) const = default;

    int roomId = 0;
    int locationId = 0;
    int typeId = 0;
    int capacity = 0;
    CapacityCompare compare = CapacityCompare::AtLeast;
    BookingType use = BookingType::ScheduledRoom;
};

/// An item, or any copy of a holdings record, or any copy of a title.
struct ItemWant {
    static constexpr ResourceKind kind = ResourceKind::Item;
    bool isGeneric() const { return itemId == 0; }
    auto operator<=>(const ItemWant&) const = default; // NOLINT(modernize-use-nullptr)

    int itemId = 0;
    int bibId = 0;
    int holdingId = 0;
    int mediaTypeId = 0;
};

/// A piece or group, or any of a type.
struct EquipmentWant {
    static constexpr ResourceKind kind = ResourceKind::Equipment;
    bool isGeneric() const { return equipmentId == 0; }
    auto operator<=>(const EquipmentWant&) const = default; // NOLINT(modernize-use-nullptr)

    int equipmentId = 0;
    int typeId = 0;
};

using Want = std::variant<RoomWant, EquipmentWant, ItemWant>;

inline ResourceKind kindOf(const Want& want) {
    return std::visit([](const auto& wanted) { return wanted.kind; }, want);
}

/// The particular thing that is wanted; 0 when any of a pool will do.
inline int unitOf(const Want& want) {
    if (const auto* room = std::get_if<RoomWant>(&want))
        return room->roomId;
    if (const auto* item = std::get_if<ItemWant>(&want))
        return item->itemId;
    return std::get<EquipmentWant>(want).equipmentId;
}

inline bool isGeneric(const Want& want) {
    return unitOf(want) == 0;
}

} // namespace server
