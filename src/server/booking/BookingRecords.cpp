// What the booking window reads of a booking, and the counters window of a patron.

#include "server/booking/BookingListing.h"
#include "server/frame/Routes.h"
#include "server/inventory/Stamps.h"

namespace server {
namespace {

void replyLines(Call& call, int bookingId, bool showsAssigned) {
    call.replyRows("MTID", R"(
        SELECT l.media_type_id MTID, l.bib_id BI, ifnull(ifnull(i.holding_id, l.holding_id), 0) MI,
               ifnull(i.id, 0) IM, bib.title TITL, t.name MTY,
               CASE IIF(?1, l.state, 0) WHEN 1 THEN 'Charged' WHEN 2 THEN 'Discharged'
                                        ELSE 'Not Charged' END "IS"
          FROM booking_item l
          JOIN bib ON bib.id = l.bib_id
          JOIN media_type t ON t.id = l.media_type_id
          LEFT JOIN item i ON i.id = l.item_id AND (?1 OR NOT l.is_generic)
         WHERE l.booking_id = ?2 ORDER BY l.id)",
                   showsAssigned, bookingId);
    call.replyRows("EID", R"(
        SELECT e.id EID, yn(e.is_group) EIU, e.number ENO, e.barcode BNO, e.type_name ETY, e.status_name ESDS
          FROM booking_equipment l JOIN equipment_listing e ON e.id = l.equipment_id
         WHERE NOT l.is_in_room AND (? OR NOT l.is_generic) AND l.booking_id = ? ORDER BY l.id)",
                   showsAssigned, bookingId);
    call.replyRows("ETI", R"(
        SELECT t.id ETI, t.name ETY, ifnull(l.media_type_id, 0) EMT
          FROM booking_equipment l JOIN equipment_type t ON t.id = l.equipment_type_id
         WHERE (NOT ? OR l.is_in_room OR l.equipment_id IS NULL) AND l.booking_id = ? ORDER BY l.id)",
                   showsAssigned, bookingId);
}

/// Until the charge a generic request reads as it was made, whatever has been set aside for it, so that
/// saving the booking again leaves it generic.
void readBooking(Call& call) {
    const int id = call.number("BOOKID");
    if (!call.db.has("booking", id))
        refuse(Status::NothingFound);
    const bool showsAssigned =
        !call.flagOr("ASREQ") &&
        call.db.exists("SELECT 1 FROM booking WHERE id = ? AND charged_at NOT NULL", id);
    call.replyFields(R"(
        SELECT b.confirmation_number CNUM, b.shown_status BKRES, b.update_stamp STAMP, b.type BTID,
               b.start_time STIME, b.end_time ETIME, b.setup_minutes UTIME, b.cleanup_minutes CTIME,
               yn(b.patron_id IS NULL) ADBK, b.patron_id PID, b.requester_name PATNM, b.patron_group_id PGID,
               (SELECT name FROM patron_group WHERE id = b.patron_group_id) PGNM,
               b.pickup_patron_id PPID, b.pickup_patron_name PPN,
               r.id RID, (SELECT label FROM room_listing WHERE id = r.id) RNM,
               b.location_id LOC, (SELECT name FROM location WHERE id = b.location_id) LNA,
               b.room_type_id RTI, b.room_capacity RCA, b.capacity_compare RCOP,
               b.setup_staff_id ODE, (SELECT full_name FROM patron_listing WHERE id = b.setup_staff_id) ODENM,
               b.cleanup_staff_id OPU, (SELECT full_name FROM patron_listing WHERE id = b.cleanup_staff_id) OPUNM,
               b.note SCHCOM, yn(b.from_wizard) WIZ
          FROM booking_listing b LEFT JOIN room r ON r.id = b.room_id AND (? OR NOT b.is_generic_room)
         WHERE b.id = ?)",
                     showsAssigned, id);
    replyStamps(call, "booking", id);
    replyLines(call, id, showsAssigned);
}

void readCounters(Call& call) {
    call.replyFields(R"(
        SELECT last_name PLN, first_name PFN, middle_name PMN,
               (SELECT count(*) FROM booking WHERE patron_id = p.id AND status IN (0, 99)) CURBK,
               late_returns LTRE, historical_bookings HBK, cancelled_bookings CANBK, unclaimed_bookings UNBK,
               counters_reset_by OI, counters_reset_at UDT
          FROM patron p WHERE id = ?)",
                     call.id("PID", "patron"));
}

void updateCounters(Call& call) {
    call.db.update("patron", call.id("PID", "patron"),
                   {{"late_returns", call.number("LTRE", 0)},
                    {"historical_bookings", call.number("HBK", 0)},
                    {"cancelled_bookings", call.number("CANBK", 0)},
                    {"unclaimed_bookings", call.number("UNBK", 0)},
                    {"counters_reset_at", call.now},
                    {"counters_reset_by", call.session.operatorCode}});
}

void listPatronBookings(Call& call) {
    const bool withHistory = call.flagOr("HBK");
    if (withHistory)
        call.require(Right::ViewBookingHistory);
    call.replyRows("BOOKID", R"(
        SELECT id BOOKID, shown_status BKRES, start_time STIME, end_time ETIME, confirmation_number CNUM,
               type_name BTYP, place_name DPL, equipment_count ECNT, item_count ICNT
          FROM booking_listing WHERE patron_id = ? AND (? OR status IN (0, 99)) ORDER BY start_time, id)",
                   call.id("PID", "patron"), withHistory);
}

} // namespace

void addBookingRecordRoutes(Routes& routes) {
    routes.read("GETBK",
                Right::ViewBooking | Right::AddBooking | Right::UpdateBooking | Right::CancelBooking |
                    Right::ChargeBooking | Right::DischargeBooking,
                readBooking);
    routes.read("GPAI", kPatronAccess, readCounters);
    routes.write("UPAI", Right::SetPatronCounters, updateCounters);
    routes.read("PATBOOKSUM", kPatronAccess, listPatronBookings);
}

} // namespace server
