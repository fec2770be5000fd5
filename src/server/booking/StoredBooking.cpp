#include "server/booking/StoredBooking.h"

#include "server/availability/Resources.h"
#include "server/booking/Findings.h"

namespace server {
namespace {

void loadRoom(Store& db, StoredBooking& booking) {
    const auto [isGeneric, locationId, typeId, capacity, compare] =
        db.one<bool, int, int, int, CapacityCompare>(
            "SELECT is_generic_room, location_id, room_type_id, room_capacity, capacity_compare FROM booking "
            "WHERE id = ?",
            booking.id);
    if (!isGeneric && booking.roomId == 0)
        return;
    const RoomWant asked{isGeneric ? 0 : booking.roomId, locationId, typeId, capacity, compare, booking.type};
    const LineState state = booking.status == BookingStatus::Open       ? LineState::Reserved
                            : booking.status == BookingStatus::Charged  ? LineState::Out
                            : booking.status == BookingStatus::Complete ? LineState::Returned
                                                                        : LineState::Released;
    booking.lines.append({booking.id, asked, booking.roomId, false, state});
}

void loadMaterial(Store& db, StoredBooking& booking) {
    for (const auto& [id, itemId, bibId, holdingId, mediaTypeId, isGeneric, state] :
         db.all<int, int, int, int, int, bool, LineState>(
             R"(SELECT id, item_id, bib_id, holding_id, media_type_id, is_generic, state
                  FROM booking_item WHERE booking_id = ? ORDER BY id)",
             booking.id))
        booking.lines.append(
            {id, ItemWant{isGeneric ? 0 : itemId, bibId, holdingId, mediaTypeId}, itemId, false, state});

    for (const auto& [id, equipmentId, typeId, inRoom, state] : db.all<int, int, int, bool, LineState>(
             R"(SELECT id, equipment_id, equipment_type_id, is_in_room, state
                  FROM booking_equipment WHERE booking_id = ? ORDER BY id)",
             booking.id))
        booking.lines.append(
            {id, EquipmentWant{typeId == 0 ? equipmentId : 0, typeId}, equipmentId, inRoom, state});
}

void raiseCounters(Store& db, const StoredBooking& booking, BookingStatus status, const QDateTime& now) {
    const bool isComplete = status == BookingStatus::Complete;
    db.run(
        R"(UPDATE patron SET historical_bookings = historical_bookings + ?, late_returns = late_returns + ?,
                                cancelled_bookings = cancelled_bookings + ?, unclaimed_bookings = unclaimed_bookings + ?
               WHERE id = ?)",
        isComplete, isComplete && toSeconds(now) > booking.held.until,
        status == BookingStatus::OperatorCanceled, status == BookingStatus::Unclaimed, booking.patronId);
}

} // namespace

StoredBooking StoredBooking::load(Store& db, int id) {
    StoredBooking booking;
    booking.id = id;
    std::tie(booking.type, booking.status, booking.deskId, booking.patronId, booking.patronGroupId,
             booking.updateStamp, booking.roomId, booking.range.start, booking.range.end, booking.held.from,
             booking.held.until) =
        db.one<BookingType, BookingStatus, int, int, int, int, int, QDateTime, QDateTime, Seconds, Seconds>(
            R"(SELECT type, status, desk_location_id, patron_id, patron_group_id, update_stamp, room_id,
                      start_time, end_time, held_from, held_until
                 FROM booking WHERE id = ?)",
            id);
    loadRoom(db, booking);
    loadMaterial(db, booking);
    return booking;
}

Sql lineTable(ResourceKind kind) {
    return kind == ResourceKind::Item ? "booking_item" : "booking_equipment";
}

Message lineFields(Store& db, const BookingLine& line) {
    if (const auto* item = std::get_if<ItemWant>(&line.asked))
        return db.one("SELECT title TITL FROM bib WHERE id = ?", item->bibId);
    const QString name = line.unitId == 0 ? QString() : describe(db, line.kind(), line.unitId).name;
    if (line.kind() == ResourceKind::Room)
        return {{"RNM", name}};
    return {{"ETY", typeOf(db, line.asked).name}, {"ENO", name}};
}

QString describeLine(Store& db, const BookingLine& line) {
    const Message fields = lineFields(db, line);
    if (line.kind() == ResourceKind::Room)
        return fields.text("RNM");
    const QString name = fields.text(line.kind() == ResourceKind::Item ? "TITL" : "ENO");
    return (name.isEmpty() ? name : name + " -- ") + typeOf(db, line.asked).name;
}

void changeBooking(Store& db, const Clerk& clerk, int bookingId, Columns columns) {
    const int stamp = db.one<int>("SELECT update_stamp FROM booking WHERE id = ?", bookingId);
    columns += Columns{{"update_stamp", stamp + 1},
                       {"updated_at", clerk.now},
                       {"updated_by", clerk.operatorCode},
                       {"updated_location_id", clerk.deskId}};
    db.update("booking", bookingId, columns);
}

void endBooking(Store& db, const Clerk& clerk, const StoredBooking& booking, BookingStatus status) {
    db.run("UPDATE booking_item SET state = 3 WHERE booking_id = ? AND state = 0", booking.id);
    db.run("UPDATE booking_equipment SET state = 3 WHERE booking_id = ? AND state = 0", booking.id);
    changeBooking(db, clerk, booking.id, {{"status", status}, {"ended_at", clerk.now}});
    raiseCounters(db, booking, status, clerk.now);
}

void takeRoomEquipment(Store& db, int bookingId) {
    db.run("DELETE FROM booking_equipment WHERE booking_id = ? AND is_in_room AND NOT is_generic", bookingId);
    db.run(R"(INSERT INTO booking_equipment (booking_id, equipment_id, is_in_room)
              SELECT b.id, e.id, 1 FROM booking b CROSS JOIN equipment e ON e.room_id = b.room_id
               WHERE b.id = ? AND e.group_id IS NULL
                 AND NOT EXISTS (SELECT 1 FROM booking_equipment WHERE booking_id = b.id AND +equipment_id = e.id)
               ORDER BY e.id)",
           bookingId);
}

} // namespace server
