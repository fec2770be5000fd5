// The lists of pieces and groups: by type, by room, by group, by barcode and by number.

#include "server/availability/Resources.h"
#include "server/booking/BookingDraft.h"
#include "server/booking/Findings.h"
#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"
#include "server/inventory/InventoryRights.h"

namespace server {
namespace {

/// Every list has the same fields, and each window takes those that it shows.
Rows equipmentRows(Store& db, Sql condition, const auto&... parameters) {
    return db.all(R"(
        SELECT id EID, number ENO, barcode BNO, type_name ETY, yn(is_group) EIU, status_name STY,
               status_name ESDS, room_id RID, room_label RNM, location_name LNA, manufacturer EMA, model EMO,
               serial_number ESN, format EFO, group_number GRPNO, group_number GRPNA, note_count MNC,
               (SELECT count(*) FROM equipment WHERE group_id = e.id) ECNT
          FROM equipment_listing e WHERE )" +
                      std::string(condition) + " ORDER BY number, id",
                  parameters...);
}

int replyEquipment(Call& call, Sql condition, const auto&... parameters) {
    return call.replyRows("EID", equipmentRows(call.db, condition, parameters...));
}

/// The types of pieces or of groups, each with the number of its records that meet the condition.
void replyTypes(Call& call, bool ofGroups, Sql condition, const auto&... parameters) {
    call.replyRows(
        "ETI",
        "SELECT id ETI, name ETY, (SELECT count(*) FROM equipment WHERE equipment_type_id = t.id AND " +
            std::string(condition) + ") MIC FROM equipment_type t WHERE is_group = ? ORDER BY name",
        parameters..., ofGroups);
}

void listPieceTypes(Call& call) {
    replyTypes(call, false, "TRUE");
}

/// Counts what belongs to no group. A room that asks is not offered what it holds already.
void listUngroupedTypes(Call& call, bool ofGroups) {
    replyTypes(call, ofGroups, "group_id IS NULL AND room_id <> ?", call.numberOr("RID"));
}

/// "EQIR" "N" leaves out the equipment that goes with a room.
void listUngrouped(Call& call) {
    replyEquipment(call, "equipment_type_id = ? AND group_id IS NULL AND room_id <> ? AND (in_storage OR ?)",
                   call.id("ETI", "equipment_type"), call.numberOr("RID"), call.flagOr("EQIR", true));
}

/// Those that can be booked by themselves, can be used, and are free in every range.
void listAvailable(Call& call) {
    Rows rows = equipmentRows(call.db, "equipment_type_id = ? AND group_id IS NULL AND in_storage",
                              call.id("ETI", "equipment_type"));
    const QList<TimeRange> ranges = readRanges(call);
    Availability availability(call.db, readClaimant(call));
    rows.removeIf([&](const Message& row) {
        const int id = row.number("EID");
        return blockingStatusOf(call.db, ResourceKind::Equipment, id) ||
               !availability.isFree(EquipmentWant{.equipmentId = id}, ranges, readHandling(call));
    });
    call.replyRows("EID", rows);
}

void listPiecesOfType(Call& call) {
    replyEquipment(call, "equipment_type_id = ?", call.id("ETI", "equipment_type"));
}

void listTypesInOtherGroups(Call& call) {
    call.replyRows("ETI", R"(
        SELECT t.id ETI, t.name ETY, count(*) MIC
          FROM equipment e JOIN equipment_type t ON t.id = e.equipment_type_id
         WHERE e.group_id <> ? GROUP BY t.id ORDER BY t.name)",
                   call.numberOr("EID"));
}

void listPiecesInOtherGroups(Call& call) {
    replyEquipment(call, "equipment_type_id = ? AND group_id <> ?", call.id("ETI", "equipment_type"),
                   call.numberOr("EID"));
}

void listMembers(Call& call) {
    replyEquipment(call, "group_id = ?", groupOf(call).id);
}

/// A group stands for those of its members that are with it.
void listRoomEquipment(Call& call) {
    replyEquipment(
        call, "room_id = ?1 AND NOT EXISTS (SELECT 1 FROM equipment WHERE id = e.group_id AND room_id = ?1)",
        call.id("RID", "room"));
}

int findByBarcode(Call& call, bool withGroups) {
    const QString barcode = call.text("BNO").trimmed();
    const int found = replyEquipment(call,
                                     "id IN (SELECT equipment_id FROM equipment_barcode WHERE barcode = ? "
                                     "AND is_active) AND (? OR NOT is_group)",
                                     barcode, withGroups);
    if (found == 0 &&
        call.db.exists("SELECT 1 FROM equipment_barcode WHERE barcode = ? AND NOT is_active", barcode))
        refuse(Status::BarcodeNotActive);
    return found;
}

void findEquipment(Call& call) {
    const bool byNumber = call.number("BARORNO", 0, 1) == 1;
    const bool withGroups = !call.has("EPT") || call.choice("EPT", LookupPurpose::Maintenance,
                                                            LookupPurpose::Any) == LookupPurpose::Any;
    const int found = byNumber ? replyEquipment(call, "number = ? AND (? OR NOT is_group)",
                                                call.text("ENO").trimmed(), withGroups)
                               : findByBarcode(call, withGroups);
    call.reply.add("SRCHCNT", found);
}

} // namespace

void addEquipmentListRoutes(Routes& routes) {
    routes.read("GETECAT", listPieceTypes);
    routes.read("GETEAVC", [](Call& call) { listUngroupedTypes(call, false); });
    routes.read("GETGCAT", [](Call& call) { listUngroupedTypes(call, true); });
    routes.read("GETEITM", kEquipmentAccess, listPiecesOfType);
    routes.read("GETNGRPE", listUngrouped);
    routes.read("GETGITM", listUngrouped);
    routes.read("GETAVNGRPE", listAvailable);
    routes.read("GETAVGITM", listAvailable);
    routes.read("GETEASC", listTypesInOtherGroups);
    routes.read("GETGRPE", listPiecesInOtherGroups);
    routes.read("GETGEQ", listMembers);
    routes.read("GETREQP", listRoomEquipment);
    routes.read("GETIBYB", findEquipment);
}

} // namespace server
