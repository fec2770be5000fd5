// The lines of a booking, as summaries, confirmations and the desk list them. "LINE" is the id by which a
// discharge names a line, and "OUT" says whether the patron has it.

#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

void listItemLines(Call& call) {
    call.replyRows("MTID",
                   sqlText<R"(
        SELECT t.id MTID, t.name MTY, ifnull(l.item_id, 0) IM, bib.title TITL, b.end_time DD, l.returned_at RD,
               l.id LINE, yn(l.)",
                           kLineOut, R"() "OUT", (SELECT barcode FROM item WHERE id = l.item_id) BNO
          FROM booking_item l
          JOIN booking b ON b.id = l.booking_id
          JOIN bib ON bib.id = l.bib_id
          JOIN media_type t ON t.id = l.media_type_id
         WHERE b.id = ? ORDER BY l.id)">,
                   call.id("BOOKID", "booking"));
}

/// Equipment that merely goes with the room is not listed, as it is not counted.
void listEquipmentLines(Call& call) {
    call.replyRows("EID",
                   sqlText<R"(
        SELECT ifnull(e.id, 0) EID, yn(t.is_group) EIU, e.number ENO, t.name ETY, t.id ETI, b.end_time DD,
               l.returned_at RD, l.id LINE, yn(l.)",
                           kLineOut, R"() "OUT",
               (SELECT barcode FROM equipment_barcode WHERE equipment_id = e.id AND is_active) BNO
          FROM booking_equipment l
          JOIN booking b ON b.id = l.booking_id
          LEFT JOIN equipment e ON e.id = l.equipment_id
          JOIN equipment_type t ON t.id = ifnull(e.equipment_type_id, l.equipment_type_id)
         WHERE b.id = ? AND (l.is_generic OR NOT l.is_in_room) ORDER BY l.id)">,
                   call.id("BOOKID", "booking"));
}

} // namespace

void addBookingLineRoutes(Routes& routes) {
    routes.read("GETSITM", listItemLines);
    routes.read("GETSEQ", listEquipmentLines);
}

} // namespace server
