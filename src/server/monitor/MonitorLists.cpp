// What the schedule monitor lists: the work of the coming hours, and what has to be fetched for it.

#include "protocol/BookingCodes.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/monitor/Outlook.h"

namespace server {
namespace {

const std::string kListed = "SELECT " + kMonitorFields + ", b.place_name RNM";
/// Nobody waits for a room whose booking ran out uncharged.
const std::string kIsNotOver = "(b.status = 99 OR b.held_until > unixepoch(now()))";
const std::string kByStart = " ORDER BY b.start_time, b.id";

void listDeliveries(Call& call) {
    static const std::string sql =
        kListed + ", job.value DOCL FROM booking_listing b CROSS JOIN json_each('[1, 2]') job WHERE " +
        kIsDue +
        " AND b.type = ?3 AND IIF(job.value = 1, b.shown_status <> 999, unixepoch(b.end_time) <= ?2)" +
        " ORDER BY IIF(job.value = 1, b.start_time, b.end_time), b.id, job.value";
    const QList<int> desks = readDesks(call);
    call.replyRows("BOOKID", sql, desks, readHorizon(call, "HRS"), BookingType::Delivery);
}

void listPickups(Call& call) {
    static const std::string sql = kListed + " FROM booking_listing b WHERE " + kIsDue +
                                   std::string(sqlText<" AND b.type = ?3 AND b.", kBookingOpen>) + kByStart;
    const QList<int> desks = readDesks(call);
    call.replyRows("BOOKID", sql, desks, readHorizon(call, "HRS"), BookingType::Pickup);
}

void listScheduledRooms(Call& call) {
    static const std::string sql =
        kListed + ", b.item_count ICNT, b.equipment_count ECNT FROM booking_listing b WHERE " + kIsDue +
        " AND b.type = ?3 AND " + kIsNotOver + kByStart;
    const QList<int> desks = readDesks(call);
    call.replyRows("BOOKID", sql, desks, readHorizon(call, "HRS"), BookingType::ScheduledRoom);
}

void listRoomSchedule(Call& call) {
    static const std::string sql = kListed +
                                   std::string(sqlText<R"( FROM booking_listing b
         WHERE b.id IN (SELECT id FROM booking INDEXED BY booking_active_by_room
                         WHERE room_id = ?1 AND )",
                                                       kBookingHolds, R"( AND held_from <= ?2) AND )">) +
                                   kIsNotOver + kByStart;
    const int roomId = call.id("RID", "room");
    call.replyRows("BOOKID", sql, roomId, readHorizon(call, "HRS"));
}

/// Like the booking's counts, it leaves out the equipment that merely goes with the room.
void listContents(Call& call) {
    const int bookingId = call.id("BOOKID", "booking");
    call.replyRows("EID", R"(
        SELECT ifnull(e.id, 0) EID, t.name ETY, ifnull(e.number, 'Any') ENO
          FROM booking_equipment l
          LEFT JOIN equipment e ON e.id = l.equipment_id
          JOIN equipment_type t ON t.id = ifnull(e.equipment_type_id, l.equipment_type_id)
         WHERE l.booking_id = ? AND (l.is_generic OR NOT l.is_in_room) ORDER BY l.id)",
                   bookingId);
    call.replyRows("EID", R"(
        SELECT ifnull(i.id, 0) EID, t.name ETY,
               IIF(i.id IS NULL, 'Any copy of ' || bib.title, IIF(i.barcode = '', bib.title, i.barcode)) ENO
          FROM booking_item l
          JOIN bib ON bib.id = l.bib_id
          JOIN media_type t ON t.id = l.media_type_id
          LEFT JOIN item i ON i.id = l.item_id
         WHERE l.booking_id = ? ORDER BY l.id)",
                   bookingId);
}

/// The query for the lines of the open bookings whose set-up begins from ?3 to ?2.
std::string pickUpQuery(const std::string& fields, const std::string& lines) {
    return R"(SELECT b.confirmation_number CNUM, b.id BOOKID, p.first_name PFN, p.last_name PLN,
                     datetime(b.held_from, 'unixepoch') UTIME, b.type_name BTYP, )" +
           fields + " FROM booking_listing b CROSS JOIN " + lines +
           " LEFT JOIN patron p ON p.id = b.patron_id WHERE " + kIsDue +
           std::string(
               sqlText<" AND b.", kBookingOpen, " AND b.held_from >= ?3 ORDER BY b.held_from, b.id, l.id">);
}

void replyPickUpList(Call& call, Sql sql) {
    const QList<int> desks = readDesks(call);
    const Seconds from = toSeconds(call.time("STIME"));
    if (call.replyRows("CNUM", sql, desks, toSeconds(call.time("ETIME")), from) == 0)
        refuse(Status::NothingFound);
}

void listEquipmentToPickUp(Call& call) {
    static const std::string sql = pickUpQuery(
        R"(e.number ENO, t.name ETY, place.name LNA,
           (SELECT barcode FROM equipment_barcode WHERE equipment_id = e.id AND is_active) EQBAR,
           (SELECT label FROM room_listing WHERE id = r.id) EQIR)",
        R"(booking_equipment l ON l.booking_id = b.id AND NOT l.is_in_room
           LEFT JOIN equipment e ON e.id = l.equipment_id
           LEFT JOIN equipment_type t ON t.id = ifnull(e.equipment_type_id, l.equipment_type_id)
           LEFT JOIN room r ON r.id = e.room_id
           LEFT JOIN location place ON place.id = r.location_id)");
    replyPickUpList(call, sql);
}

void listItemsToPickUp(Call& call) {
    static const std::string sql = pickUpQuery(
        R"(bib.title MBIBT, fold(bib.title) NTTL, h.call_number CN, fold(ifnull(h.call_number, '')) NCN,
           place.name LNA, i.barcode BNO, ifnull(t.name, m.name) ETY, l.bib_id BI, h.id MI, i.id IM)",
        R"(booking_item l ON l.booking_id = b.id
           LEFT JOIN bib ON bib.id = l.bib_id
           LEFT JOIN media_type m ON m.id = l.media_type_id
           LEFT JOIN item i ON i.id = l.item_id
           LEFT JOIN item_type t ON t.id = i.item_type_id
           LEFT JOIN holding h ON h.id = ifnull(i.holding_id, l.holding_id)
           LEFT JOIN location place ON place.id = ifnull(i.location_id, h.location_id))");
    replyPickUpList(call, sql);
}

} // namespace

void addMonitorListRoutes(Routes& routes) {
    routes.read("DELD", listDeliveries);
    routes.read("PICKD", listPickups);
    routes.read("GRS", listRoomSchedule);
    routes.read("LIBSD", listScheduledRooms);
    routes.read("GSC", listContents);
    routes.read("GEPL", listEquipmentToPickUp);
    routes.read("GIPL", listItemsToPickUp);
}

} // namespace server
