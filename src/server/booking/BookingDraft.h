#pragma once

#include "server/availability/Span.h"
#include "server/availability/Wants.h"
#include "server/frame/Call.h"

// A booking as a request describes it, and the readers of its parts, which the validations share.

namespace server {

/// One entry of a booking's equipment.
struct EquipmentEntry {
    EquipmentWant want;
    int mediaTypeId = 0; ///< The media type that it is to play, if any.
    int inRoomId = 0;    ///< The room's own piece that meets this request by type, if one does.
};

/// Everything of a booking but its times.
struct BookingDraft {
    BookingType type = BookingType::Pickup;
    int patronId = 0; ///< 0 makes it administrative.
    int patronGroupId = 0;
    int pickupPatronId = 0;
    std::optional<RoomWant> room;
    int pickupLocationId = 0;
    QList<ItemWant> items;
    QList<EquipmentEntry> equipment;
    HandlingTimes handling;
    int setupStaffId = 0;
    int cleanupStaffId = 0;
    bool fromWizard = false;
    QString note;
};

/// The pairs of "STIME" and "ETIME"; there is at least one.
QList<TimeRange> readRanges(const RequestFields& request);

/// "UTIME" and "CTIME"; either may be left out.
HandlingTimes readHandling(const Call& call);
/// "PGID", or 0 for an administrative booking.
int readPatronGroup(const Call& call);

/// One item of "MTID", "BI", "MI" and "IM", with the ids that follow from the narrowest filled in.
ItemWant readItem(Store& db, const RequestFields& fields);
/// Every item of the request. A particular item counts once.
QList<ItemWant> readItems(const Call& call);

/// The "EID" and "ETI" entries, without the equipment that goes with the room in "RID".
QList<EquipmentEntry> readEquipment(const Call& call);
/// Drops the entries that stand in the room anyway, and lets its pieces meet requests by type.
void resolveInRoom(Store& db, int roomId, QList<EquipmentEntry>& entries);

BookingDraft readDraft(const Call& call);

/// What must be found for the entries. The room supplies the rest.
QList<Want> wantsOf(const QList<EquipmentEntry>& entries);
QList<Want> wantsOf(const QList<ItemWant>& items);

} // namespace server
