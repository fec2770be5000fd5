#include "server/admin/AdminRoutes.h"
#include "server/admin/NamedRecords.h"

namespace server {
namespace {

using enum StoredField::Kind;

constexpr UniqueText kGroupName{.tag = "PN", .column = "name", .longest = 25};

constexpr StoredField kGroupFields[] = {
    {"WI", "warning_interval", Count},
    {"WIS", "warning_interval_unit", Unit},
    {"BI", "block_interval", Count},
    {"BIS", "block_interval_unit", Unit},
    {"CWI", "charge_warning", Count},
    {"CWS", "charge_warning_unit", Unit},
    {"CU", "cancel_unclaimed_minutes", Count},
    {"OW", "overdue_warning_minutes", Count},
    {"DOSC", "delivery_shorten_at_close", Flag},
    {"DOAF", "delivery_accrue_fines", Flag},
    {"PPSC", "pickup_shorten_at_close", Flag},
    {"PPAF", "pickup_accrue_fines", Flag},
    {"FN", "first_notice_days", Count},
    {"ANI", "notice_interval_days", Count},
    {"ANC", "notice_count", Count},
    {"AR", "renew_overdue", Flag},
    {"LI", "lost_interval_days", Count},
    {"PF", "lost_processing_fee", Money},
    {"CMF", "lost_charge_maximum_fine", Flag},
};

constexpr StoredField kLocationFields[] = {
    {"BD", "is_booking_desk", Flag},
    {"PP", "is_pickup_point", Flag},
    {"PL", "print_location_id", Reference, "location"},
    {"BS", "brief_suppressed", Flag},
    {"BI", "brief_item_type_id", Reference, "item_type"},
    {"BL", "brief_location_id", Reference, "location"},
    {"DT", "setup_minutes", Count},
    {"RT", "cleanup_minutes", Count},
    {"DS", "delivery_staging", Flag},
    {"CF", "collects_fines", Flag},
    {"SP", "shelving_time", Count},
    {"SI", "shelving_time_unit", Unit},
    {"TP", "transit_days", Count},
};

void getSettings(Call& call) {
    call.replyFields("SELECT " + selectList(kGroupFields) + " FROM policy_group WHERE id = ?",
                     call.number("ID"));
}

void saveSettings(Save save, Call& call) {
    saveNamedRecord(call, save, "policy_group", {kGroupName}, readColumns(call, kGroupFields));
}

void listGroupLocations(Call& call) {
    call.replyRows("ID",
                   R"(SELECT l.id ID, l.name LN FROM location l JOIN policy_location p ON p.location_id = l.id
                      WHERE p.policy_group_id = ? ORDER BY l.name COLLATE FOLD)",
                   call.id("ID", "policy_group"));
}

void listFreeLocations(Call& call) {
    call.replyRows("ID", R"(SELECT id ID, name LN FROM location
                            WHERE id NOT IN (SELECT location_id FROM policy_location)
                            ORDER BY name COLLATE FOLD)");
}

void listPrintLocations(Call& call) {
    call.replyRows("ID", R"(SELECT id ID, name Nm, yn(is_default_print_location) DP
                            FROM location WHERE is_print_location ORDER BY name COLLATE FOLD)");
}

Values locationKey(const Call& call) {
    return {call.number("PI"), call.number("LI")};
}

void getLocation(Call& call) {
    call.replyFields("SELECT " + selectList(kLocationFields) +
                         " FROM policy_location WHERE policy_group_id = ? AND location_id = ?",
                     locationKey(call));
}

void addLocation(Call& call) {
    const int locationId = call.id("LI", "location");
    Columns columns{{"policy_group_id", call.id("PI", "policy_group")}, {"location_id", locationId}};
    columns.append(readColumns(call, kLocationFields));
    if (call.db.exists("SELECT 1 FROM policy_location WHERE location_id = ?", locationId))
        refuse(Status::DuplicateName);
    call.db.insert("policy_location", columns);
}

void removeLocation(Call& call) {
    if (!call.db.run("DELETE FROM policy_location WHERE policy_group_id = ? AND location_id = ?",
                     locationKey(call)))
        fail("the location is not in the policy group");
}

void updateLocation(Call& call) {
    removeLocation(call);
    addLocation(call);
}

} // namespace

void addPolicyGroupRoutes(Routes& routes) {
    routes.read("LstMSPolGrp", Right::Policies, listNames("policy_group", "PN"));
    routes.read("GetMSPolSet", Right::Policies, getSettings);
    routes.write("AddMSPolSet", Right::Policies, std::bind_front(saveSettings, Save::Add));
    routes.write("UpdMSPolSet", Right::Policies, std::bind_front(saveSettings, Save::Update));
    routes.write("DelMSPolGrp", Right::Policies,
                 [](Call& call) { deleteUnusedRecord(call, "policy_group"); });

    routes.read("LstMSPolLoc", Right::Policies, listGroupLocations);
    routes.read("LstMSPolALoc", Right::Policies, listFreeLocations);
    routes.read("LstPL", Right::Policies, listPrintLocations);
    routes.read("LstItmTp", Right::Policies, listNames("item_type", "Nm"));
    routes.read("GetMSPolLoc", Right::Policies, getLocation);
    routes.write("AddMSPolLoc", Right::Policies, addLocation);
    routes.write("UpdMSPolLoc", Right::Policies, updateLocation);
    routes.write("DelMSPolLoc", Right::Policies, removeLocation);
}

} // namespace server
