// "FIND": the search for bookings, equipment, groups, rooms, maintenance records and patrons.

#include "server/booking/BookingListing.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/inventory/InventoryRights.h"
#include "server/search/CriterionRules.h"

namespace server {
namespace {

/// What "SRCHLOC" asks of a kind of record, and who may search there.
struct Scope {
    SearchFor kind;
    SearchIn place;
    Rights anyOf;
    Sql condition = "TRUE";
};

constexpr Sql kBookedEquipment = sqlText<R"(
    EXISTS (SELECT 1 FROM booking_equipment WHERE equipment_id IN (e.id, e.group_id) AND )",
                                         kLineHeld, R"())">;

constexpr Scope kScopes[] = {
    {SearchFor::Bookings, SearchIn::Bookings, kBookingAccess},
    {SearchFor::Equipment, SearchIn::Inventory, kEquipmentAccess},
    {SearchFor::Equipment, SearchIn::Groups, kEquipmentAccess, "e.group_id IS NOT NULL"},
    {SearchFor::Equipment, SearchIn::Rooms, kEquipmentAccess, "NOT e.in_storage"},
    {SearchFor::Equipment, SearchIn::StorageRooms, kEquipmentAccess, "e.in_storage"},
    {SearchFor::Equipment, SearchIn::Bookings, kEquipmentAccess, kBookedEquipment},
    {SearchFor::Groups, SearchIn::Inventory, kEquipmentAccess},
    {SearchFor::Groups, SearchIn::Rooms, kEquipmentAccess, "NOT e.in_storage"},
    {SearchFor::Groups, SearchIn::StorageRooms, kEquipmentAccess, "e.in_storage"},
    {SearchFor::Groups, SearchIn::Bookings, kEquipmentAccess, kBookedEquipment},
    // Whoever books chooses a room, and anyone may choose a patron as staff.
    {SearchFor::Rooms, SearchIn::Inventory, kRoomAccess | kBookingAccess},
    {SearchFor::Rooms, SearchIn::Rooms, kRoomAccess,
     sqlText<"EXISTS (SELECT 1 FROM booking WHERE room_id = r.id AND ", kBookingHolds, ")">},
    {SearchFor::Maintenance, SearchIn::Nowhere, kMaintenanceAccess},
    {SearchFor::Patrons, SearchIn::PatronFile, kAnyOperator},
    {SearchFor::Patrons, SearchIn::Bookings, Right::ViewPatron,
     sqlText<"EXISTS (SELECT 1 FROM booking WHERE patron_id = p.id AND ", kBookingHolds, ")">},
};

const Scope& scopeOf(const Call& call) {
    const SearchFor kind = call.choice("SRCHFOR", SearchFor::Bookings, SearchFor::Patrons);
    const SearchIn place{call.number("SRCHLOC")};
    for (const Scope& scope : kScopes)
        if (scope.kind == kind && scope.place == place)
            return scope;
    refuseField("SRCHLOC");
}

/// A query that lacks only its condition.
struct Listing {
    Tag idTag;
    std::string select;
    Sql order;
    Sql restriction = "TRUE";
};

Listing bookings(const Call& call, const SearchCondition& condition) {
    if (condition.includesHistorical())
        call.require(Right::ViewBookingHistory);
    // The "+" keeps the index of all open bookings from being preferred to that of a criterion.
    return {"BOOKID", "SELECT " + kBookingListFields + " FROM booking_listing b", "+b.start_time, b.id",
            condition.includesHistorical() ? "TRUE" : sqlText<"b.", kBookingHolds>};
}

Listing equipment(Sql restriction) {
    return {"EID", R"(
        SELECT id EID, number ENO, location_name LNA, room_label RNM, status_name STY, manufacturer EMA,
               model EMO, serial_number ESN, format EFO, group_number GRPNO, group_number GRPNA, note_count MNC
          FROM equipment_listing e)",
            "number, id", restriction};
}

/// Each patron comes once: with the barcode that was searched for, else with an active one.
Listing patrons(const SearchCondition& condition) {
    return {"PID",
            R"(
        SELECT p.id PID, p.last_name PLN, p.first_name PFN, p.middle_name PMN, p.institution_id PIID,
               c.barcode BNO, g.id PGID, g.name PGNM, s.id BSI, s.name BST
          FROM patron p
          LEFT JOIN patron_barcode c ON c.id = (
               SELECT id FROM patron_barcode WHERE patron_id = p.id
                ORDER BY barcode )" +
                condition.operandOf(Criterion::Barcode).value_or("NOTNULL") +
                R"( DESC, status_id, id LIMIT 1)
          LEFT JOIN patron_group g ON g.id = c.patron_group_id
          LEFT JOIN barcode_status s ON s.id = c.status_id)",
            "+p.last_name, p.first_name, p.middle_name, p.id"};
}

Listing listingOf(const Call& call, SearchFor kind, const SearchCondition& condition) {
    switch (kind) {
    case SearchFor::Bookings: return bookings(call, condition);
    case SearchFor::Equipment: return equipment("NOT is_group");
    case SearchFor::Groups: return equipment("is_group");
    case SearchFor::Rooms:
        return {"RID", R"(
            SELECT id RID, number RNO, name RNM, location_name LNA, status_name STY, capacity RCA, note_count MNC
              FROM room_listing r)",
                "number, id"};
    case SearchFor::Maintenance:
        return {"MID", R"(
            SELECT m.id MID, m.date_in MDYI, e.type_name ETY, e.number ENO, ifnull(o.name, m.created_by) "ON"
              FROM maintenance m JOIN equipment_listing e ON e.id = m.equipment_id
              LEFT JOIN operator o ON o.code = m.created_by)",
                "m.date_in, m.id"};
    case SearchFor::Patrons: break;
    }
    return patrons(condition);
}

void find(Call& call) {
    const Scope& scope = scopeOf(call);
    call.require(scope.anyOf);
    const SearchCondition condition(call, criterionRules(scope.kind));
    const Listing listing = listingOf(call, scope.kind, condition);

    std::string sql = listing.select + " WHERE " + condition.sql();
    sql.append(" AND ").append(listing.restriction).append(" AND ").append(scope.condition);
    sql.append(" ORDER BY ").append(listing.order);
    call.reply.add("SRCHCNT", call.replyRows(listing.idTag, sql, condition.parameters()));
}

} // namespace

void addSearchRoutes(Routes& routes) {
    routes.read("FIND", find);
}

} // namespace server
