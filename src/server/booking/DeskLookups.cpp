// What the desk asks before a charge or a discharge.

#include "protocol/DeskSearch.h"
#include "server/booking/BookingListing.h"
#include "server/booking/BookingStates.h"
#include "server/booking/StoredBooking.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

std::string withItemOut(Sql condition) {
    return std::string(
               sqlText<R"(b.id IN (SELECT l.booking_id FROM booking_item l JOIN item i ON i.id = l.item_id
                         JOIN holding h ON h.id = i.holding_id
                        WHERE l.)",
                       kLineOut, R"( AND )">) +
           std::string(condition) + ")";
}

/// A member is out with its group.
std::string withEquipmentOut(Sql condition) {
    return std::string(sqlText<R"(b.id IN (SELECT l.booking_id FROM equipment e
                        CROSS JOIN booking_equipment l ON l.equipment_id IN (e.id, e.group_id)
                        WHERE l.)",
                               kLineOut, R"( AND )">) +
           std::string(condition) + ")";
}

/// Whether the booking `b` answers to the text ?2. A call number's scheme is ?3.
std::string conditionOf(DeskSearchType type) {
    using enum DeskSearchType;
    switch (type) {
    case RequesterBarcode: return "b.patron_id IN (SELECT patron_id FROM patron_barcode WHERE barcode = ?2)";
    case PickupPatronBarcode:
        return "b.pickup_patron_id IN (SELECT patron_id FROM patron_barcode WHERE barcode = ?2)";
    case ConfirmationNumber: return "b.confirmation_number = ?2";
    case PatronLastName: return "starts_with((SELECT last_name FROM patron WHERE id = b.patron_id), ?2)";
    case MediaBarcode: return withItemOut("i.barcode = ?2");
    case ItemId: return withItemOut("i.id = ?2");
    case EquipmentBarcode:
        return withEquipmentOut(
            "e.id IN (SELECT equipment_id FROM equipment_barcode WHERE barcode = ?2 AND is_active)");
    case EquipmentNumber: return withEquipmentOut("e.number = ?2 COLLATE FOLD");
    case CallNumber: break;
    }
    return withItemOut("starts_with(h.call_number, ?2) AND ifnull(h.call_number_type, ?3) = ?3");
}

void findBookings(Call& call) {
    const bool toCharge =
        call.choice("PURP", DeskPurpose::Charge, DeskPurpose::Discharge) == DeskPurpose::Charge;
    call.require(toCharge ? Right::ChargeBooking : Right::DischargeBooking);
    const auto type = call.choice("STYP", DeskSearchType::RequesterBarcode, DeskSearchType::CallNumber);

    Values parameters{toCharge ? BookingStatus::Open : BookingStatus::Charged, call.name("STXT")};
    if (type == DeskSearchType::CallNumber)
        parameters.append(call.number("CNTY"));
    call.replyRows("BOOKID",
                   "SELECT " + kBookingListFields +
                       std::string(sqlText<R"(, ifnull(b.patron_id, 0) PID
          FROM booking_listing b
         WHERE b.id IN (SELECT b.id FROM booking b WHERE b.)",
                                           kBookingHolds, R"( AND b.status = ?1 AND )">) +
                       conditionOf(type) + ") ORDER BY b.start_time, b.id",
                   parameters);
}

/// The bookings that hold a thing. A group and its members stand in for each other.
Sql holdersOf(ResourceKind kind) {
    if (kind == ResourceKind::Item)
        return sqlText<"SELECT booking_id FROM booking_item WHERE ", kLineHeld, " AND item_id = ?1">;
    return sqlText<R"(SELECT booking_id FROM booking_equipment
               WHERE )",
                   kLineHeld, R"( AND equipment_id IN (SELECT ?1
                                          UNION ALL SELECT group_id FROM equipment WHERE id = ?1
                                          UNION ALL SELECT id FROM equipment WHERE group_id = ?1))">;
}

/// The bookings that would be kept waiting if this one's material came back a little late.
void listNextNeeds(Call& call) {
    const StoredBooking booking = StoredBooking::load(call.db, call.number("BOOKID"));
    const Seconds period = DeskPolicy(call.db, booking.deskId).chargeWarning;
    if (period == 0 || booking.status != BookingStatus::Open)
        return;
    for (const BookingLine& line : booking.lines) {
        if (line.kind() == ResourceKind::Room || line.inRoom || line.unitId == 0)
            continue;
        const Rows needs = call.db.all(
            "SELECT confirmation_number CNUM, start_time STIME FROM booking WHERE id IN (" +
                std::string(holdersOf(line.kind())) +
                std::string(sqlText<") AND id <> ?2 AND ", kBookingOpen,
                                    " AND start_time >= ?3 AND held_from <= ?4 ORDER BY start_time">),
            line.unitId, booking.id, booking.range.end, toSeconds(booking.range.end) + period);
        for (Message need : needs)
            call.reply.addRow("CNUM", need.add("DESC", describeLine(call.db, line)));
    }
}

void listItemStatusTypes(Call& call) {
    call.replyRows("SID", "SELECT id SID, name STY FROM item_status_type ORDER BY priority, id");
}

} // namespace

void addDeskLookupRoutes(Routes& routes) {
    routes.read("DESKFIND", Right::ChargeBooking | Right::DischargeBooking, findBookings);
    routes.read("CHGWARN", Right::ChargeBooking, listNextNeeds);
    routes.read("GETISTY", listItemStatusTypes);
}

} // namespace server
