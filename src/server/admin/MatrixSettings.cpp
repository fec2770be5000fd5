#include "server/admin/AdminRoutes.h"
#include "server/admin/NamedRecords.h"

namespace server {
namespace {

using enum StoredField::Kind;

constexpr UniqueText kSettingsName{.tag = "SN", .column = "name", .longest = 25};

constexpr StoredField kRoomFields[] = {
    {"CB", "can_book", Flag},
    {"BP", "max_time", Count},
    {"BI", "max_time_unit", LongUnit},
};

constexpr StoredField kLoanFields[] = {
    {"CD", "can_deliver", Flag},   {"CP", "can_pickup", Flag},         {"BI", "max_time_unit", LongUnit},
    {"BPM", "max_time", Count},    {"BRT", "renewal_time", Count},     {"BRC", "renewal_count", Count},
    {"FI", "fine_unit", LongUnit}, {"PFR", "pickup_fine_rate", Money}, {"DFR", "delivery_fine_rate", Money},
    {"MF", "max_fine", Money},     {"FGP", "fine_grace", Count},
};

struct SettingsKind {
    Sql table;
    StoredFields fields;
    std::string_view list, get, add, update, remove;
    bool hasAlerts = false;
};

constexpr SettingsKind kSettingsKinds[] = {
    {"room_settings", kRoomFields, "LstMSRoom", "GetMSRoom", "AddMSRoom", "UpdMSRoom", "DelMSRoom"},
    {"equipment_settings", kLoanFields, "LstMSEquip", "GetMSEquip", "AddMSEquip", "UpdMSEquip", "DelMSEquip"},
    {"item_settings", kLoanFields, "LstMSItem", "GetMSItem", "AddMSItem", "UpdMSItem", "DelMSItem", true},
};

void replyAlerts(Call& call, int settingsId) {
    const auto statuses = call.db.all<int, QString, bool>(
        R"(SELECT t.id, t.name, a.item_settings_id IS NOT NULL FROM item_status_type t
           LEFT JOIN item_settings_alert a ON a.item_status_type_id = t.id AND a.item_settings_id = ?
           ORDER BY t.id)",
        settingsId);
    for (const auto& [id, name, selected] : statuses) {
        if (selected)
            call.reply.addRow("SAST", {{"SAST", id}, {"SASN", name}});
        else
            call.reply.addRow("EAST", {{"EAST", id}, {"EASN", name}});
    }
}

void replaceAlerts(Call& call, int settingsId) {
    call.db.run("DELETE FROM item_settings_alert WHERE item_settings_id = ?", settingsId);
    for (const int status : call.numbers("SAST"))
        call.db.run("INSERT OR IGNORE INTO item_settings_alert VALUES (?, ?)", settingsId, status);
}

/// Item settings that are not saved yet ask with id 0 for the statuses to choose from.
void getSettings(const SettingsKind& kind, Call& call) {
    const int id = call.number("ID");
    if (id != 0 || !kind.hasAlerts)
        call.replyFields(withNames("SELECT %2 FROM %1 WHERE id = ?", {kind.table, selectList(kind.fields)}),
                         id);
    if (kind.hasAlerts)
        replyAlerts(call, id);
}

void saveSettings(const SettingsKind& kind, Save save, Call& call) {
    const int id = saveNamedRecord(call, save, kind.table, {kSettingsName}, readColumns(call, kind.fields));
    if (kind.hasAlerts)
        replaceAlerts(call, id);
}

void deleteSettings(const SettingsKind& kind, Call& call) {
    protectFallback(call);
    deleteUnusedRecord(call, kind.table);
}

} // namespace

void addMatrixSettingsRoutes(Routes& routes) {
    for (const SettingsKind& kind : kSettingsKinds) {
        routes.read(kind.list, Right::Policies, listNames(kind.table, "SN"));
        routes.read(kind.get, Right::Policies, std::bind_front(getSettings, kind));
        routes.write(kind.add, Right::Policies, std::bind_front(saveSettings, kind, Save::Add));
        routes.write(kind.update, Right::Policies, std::bind_front(saveSettings, kind, Save::Update));
        routes.write(kind.remove, Right::Policies, std::bind_front(deleteSettings, kind));
    }
}

} // namespace server
