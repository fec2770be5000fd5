#include "server/booking/BookingListing.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

/// An administrative booking has no patron, and one that is not saved yet no time of booking.
void printDetails(Call& call) {
    if (call.number("PID") != 0)
        call.replyFields(R"(
            SELECT address_1 A1, address_2 A2, address_3 A3, address_4 A4, address_5 A5,
                   city CY, state SP, postal_code ZP, phone PH
              FROM patron WHERE id = ?)",
                         call.id("PID", "patron"));
    if (call.number("BOOKID") != 0)
        call.replyFields("SELECT created_at UDT FROM booking WHERE id = ?", call.id("BOOKID", "booking"));
}

} // namespace

void addPrintRoutes(Routes& routes) {
    routes.read("PRDTLS", kPatronAccess, printDetails);
}

} // namespace server
