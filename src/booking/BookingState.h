#pragma once

#include "protocol/BookingCodes.h"

#include <QDate>

#include <set>

/// A room asked for by its qualities. It is assigned when the booking is charged.
struct GenericRoom {
    bool operator==(const GenericRoom&) const = default;

    CapacityCompare compare = CapacityCompare::AtLeast;
    int capacity = 0;
    int locationId = 0;
    int typeId = 0;
};

/// An item, or a piece or group, by its id.
using OverrideKey = std::pair<ResourceKind, int>;

/// The booking that a window is editing, as far as its controls do not hold it. An id of 0 is "not set".
struct BookingState {
    GenericRoom genericRoom() const;
    void setGenericRoom(const GenericRoom& room);
    /// Drops the generic request for a specific room. The comparison is kept for the next request.
    void clearGenericRoom() { setGenericRoom({.compare = GenericCapacityCompare}); }

    int BookingId = 0; ///< 0 for a new booking and for a copy.
    BookingType BookingTypeId = BookingType::Delivery;
    bool AdminBooking = false; ///< No requester, and no requester's limits.
    bool WizardBooking = false;

    int RequesterId = 0;
    int PatronGroupId = 0;
    QDate RequesterExpireDate; ///< Invalid for a requester who does not expire.
    int OnBehalfOfId = 0;      ///< The pick-up patron.

    // The place: a generic room, a room or a pick-up location.
    int GenericRoomTypeId = 0;
    int GenericRoomLocationId = 0;
    int GenericRoomCapacity = 0;
    CapacityCompare GenericCapacityCompare = CapacityCompare::AtLeast;
    int RoomId = 0;
    int PickupLocationId = 0;

    int SetupStaffId = 0;
    int CleanupStaffId = 0;
    bool CanEditEquipment = true;
    BookingStatus BookingStatusCode = BookingStatus::Open;

    // The requester's limits, and what counts against them. The engine keeps the last two.
    int MaxBookings = kNoLimit;
    int ItemLimit = kNoLimit;
    int EquipmentLimit = kNoLimit;
    int BookingCount = 0; ///< This booking included, once the requester is validated.
    int MediaCount = 0;
    int EquipmentCount = 0; ///< In-room equipment does not count.

    /// What was added with its warnings accepted, so that nearness to another booking is not asked again.
    std::set<OverrideKey> OverrideAcceptances;
};

void AcceptOverrideKey(BookingState& state, OverrideKey key);
bool IsOverrideAccepted(const BookingState& state, OverrideKey key);
/// A window calls this whenever a date or a time of its booking changes.
void ClearOverrideAcceptances(BookingState& state);

/// Adds where the booking takes place to the request: "RID", else the pick-up location or the generic
/// room's location as "LOC", else nothing.
void writeLocationTags(const BookingState& state);
/// Adds "RID" and, where that is 0, the whole generic request.
void writeRoomTags(const BookingState& state);
