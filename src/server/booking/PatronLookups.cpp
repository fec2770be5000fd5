// What the desk looks up of a patron while it makes a booking.

#include "server/booking/BookingListing.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

void listBarcodes(Call& call) {
    call.replyRows("BNO", R"(
        SELECT b.barcode BNO, s.name BST, g.name PGNM, g.id PGID
          FROM patron_barcode b
          JOIN barcode_status s ON s.id = b.status_id
          JOIN patron_group g ON g.id = b.patron_group_id
         WHERE b.patron_id = ? ORDER BY b.status_id, b.barcode)",
                   call.id("PID", "patron"));
}

void listNotes(Call& call) {
    call.replyRows("NI", R"(
        SELECT n.id NI, t.id TC, t.name TD, 0 AI, n.text "NO", date(n.updated_at) RD, n.updated_by OP
          FROM patron_note n JOIN patron_note_type t ON t.id = n.note_type_id
         WHERE n.patron_id = ? ORDER BY n.id)",
                   call.id("PI", "patron"));
}

} // namespace

void addPatronLookupRoutes(Routes& routes) {
    routes.read("GPBAR", kPatronAccess, listBarcodes);
    routes.read("PATNOTES", Right::ViewPatron, listNotes);
}

} // namespace server
