// The maintenance records of pieces of equipment.

#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"
#include "server/inventory/InventoryRights.h"
#include "server/inventory/Stamps.h"

namespace server {
namespace {

void listMaintenanceTypes(Call& call) {
    call.replyRows("MTI", "SELECT id MTI, name MTY FROM maintenance_type ORDER BY name");
}

void listYears(Call& call) {
    call.replyRows("MYE", "SELECT DISTINCT substr(date_in, 1, 4) MYE FROM maintenance ORDER BY 1");
}

/// A row for each detail of a record, or one for a record that has none. "EID" 0 means all equipment.
void listMonth(Call& call) {
    const QDate first = call.time("MSD").date();
    call.replyRows("MID", R"(
        SELECT m.id MID, m.date_in MDYI, m.date_out MDYO, et.name ETY, e.number ENO, ifnull(o.name, m.created_by) "ON", t.name MTY
          FROM maintenance m
          LEFT JOIN operator o ON o.code = m.created_by
          JOIN equipment e ON e.id = m.equipment_id
          JOIN equipment_type et ON et.id = e.equipment_type_id
          LEFT JOIN maintenance_detail d ON d.maintenance_id = m.id
          LEFT JOIN maintenance_type t ON t.id = d.maintenance_type_id
         WHERE m.date_in >= ? AND m.date_in < ? AND ? IN (0, m.equipment_id)
         ORDER BY m.date_in, m.id, d.id)",
                   first, first.addMonths(1), call.numberOr("EID"));
}

void readMaintenance(Call& call) {
    const int id = call.id("MID", "maintenance");
    call.replyFields(R"(
        SELECT e.id EID, e.type_name ETY, e.number ENO, ifnull(e.barcode, m.barcode) BNO, e.status_name STY,
               m.date_in MDI, m.date_out MDO, e.next_maintenance_on ENM, m.note MNO,
               (SELECT note FROM equipment_status WHERE equipment_id = e.id AND status_type_id = ?) MNT
          FROM maintenance m JOIN equipment_listing e ON e.id = m.equipment_id WHERE m.id = ?)",
                     EquipmentStatus::InMaintenance, id);
    replyStamps(call, "maintenance", id);
    call.replyRows("MDID", R"(
        SELECT d.id MDID, t.id MTI, t.name MTY, d.text MCO
          FROM maintenance_detail d JOIN maintenance_type t ON t.id = d.maintenance_type_id
         WHERE d.maintenance_id = ? ORDER BY d.id)",
                   id);
}

/// The columns for the fields that were sent; the others stay as they are.
Columns maintenanceColumns(const Call& call) {
    const Message& sent = call.fields();
    Columns columns;
    if (sent.has("BNO"))
        columns.append({"barcode", call.text("BNO")});
    if (sent.has("MNO"))
        columns.append({"note", call.text("MNO")});
    if (sent.has("MDI"))
        columns.append({"date_in", call.time("MDI").date()});
    if (sent.has("MDO"))
        columns.append({"date_out", call.timeOr("MDO").date()});
    return columns;
}

/// A whole record, which is one with its Date In, has just the details that come with it.
void storeDetails(Call& call, int id) {
    if (call.has("MDI") || call.has("MTI"))
        call.db.run("DELETE FROM maintenance_detail WHERE maintenance_id = ?", id);
    for (const RequestFields& detail : call.records({"MTI", "MCO"})) {
        call.db.insert("maintenance_detail", {{"maintenance_id", id},
                                              {"maintenance_type_id", detail.number("MTI")},
                                              {"text", detail.text("MCO")}});
    }
}

/// The date of the next maintenance is the piece's, and the reply tells what it now is.
void storeNextDate(Call& call, int id, bool isGiven) {
    const int pieceId = call.db.one<int>("SELECT equipment_id FROM maintenance WHERE id = ?", id);
    if (isGiven)
        call.db.update("equipment", pieceId, {{"next_maintenance_on", call.timeOr("ENM").date()}});
    call.replyFields("SELECT next_maintenance_on ENM FROM equipment WHERE id = ?", pieceId);
}

void createMaintenance(Call& call) {
    const int pieceId = pieceOf(call).id;
    if (!call.has("MDI"))
        refuseField("MDI");
    Columns columns = maintenanceColumns(call);
    columns.append({"equipment_id", pieceId});
    const int id = insertStamped(call, "maintenance", columns);
    storeDetails(call, id);
    // A new record starts without the piece's date, so an empty one does not mean to erase it.
    storeNextDate(call, id, call.has("ENM"));
    call.reply.add("MID", id);
}

void updateMaintenance(Call& call) {
    const int id = call.id("MID", "maintenance");
    updateStamped(call, "maintenance", id, maintenanceColumns(call));
    storeDetails(call, id);
    storeNextDate(call, id, call.fields().has("ENM"));
}

void deleteMaintenance(Call& call) {
    call.db.remove("maintenance", call.number("MID"));
}

} // namespace

void addMaintenanceRoutes(Routes& routes) {
    routes.read("GETMDTY", listMaintenanceTypes);
    routes.read("GETMYER", listYears);
    routes.read("GETMITM", kMaintenanceAccess, listMonth);
    routes.read("GETMDTL", kMaintenanceAccess, readMaintenance);
    routes.write("NEWEMAINTD", Right::AddMaintenance, createMaintenance);
    routes.write("UPDEMAINTD", Right::UpdateMaintenance, updateMaintenance);
    routes.write("REMMAINT", Right::DeleteMaintenance, deleteMaintenance);
}

} // namespace server
