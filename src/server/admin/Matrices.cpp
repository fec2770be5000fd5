#include "server/admin/AdminRoutes.h"
#include "server/admin/NamedRecords.h"

namespace server {
namespace {

struct Matrix {
    /// A statement in which "%1" is the entries' table, "%2" the settings', "%3" the types', "%4" the
    /// column that refers to a type and "%5" a type's tag.
    std::string sql(Sql statement) const {
        return withNames(statement, {entries, settings, types, typeColumn, typeTag});
    }

    Sql entries, settings, types, typeColumn;
    Tag typeTag;
    std::string_view listOfGroup, listOfSettings, add, update, remove;
};

constexpr Matrix kMatrices[] = {
    {"room_matrix", "room_settings", "room_type", "room_type_id", "RT", //
     "LstMSRoomM", "LstMSRoomA", "AddMSRoomM", "UpdMSRoomM", "DelMSRoomM"},
    {"equipment_matrix", "equipment_settings", "equipment_type", "equipment_type_id", "ET", //
     "LstMSEquipM", "LstMSEquipA", "AddMSEquipM", "UpdMSEquipM", "DelMSEquipM"},
    {"item_matrix", "item_settings", "media_type", "media_type_id", "IT", //
     "LstMSItemM", "LstMSItemA", "AddMSItemM", "UpdMSItemM", "DelMSItemM"},
};

/// The fallback entry holds for every group, so every group lists it.
void listEntriesOfGroup(const Matrix& matrix, Call& call) {
    call.replyRows("ID", matrix.sql(R"(SELECT e.id ID, t.name TR, p.name PG, s.name SR
                                 FROM %1 e JOIN %2 s ON s.id = e.settings_id
                                 LEFT JOIN %3 t ON t.id = e.%4
                                 LEFT JOIN patron_group p ON p.id = e.patron_group_id
                                 WHERE e.policy_group_id = ? OR e.policy_group_id IS NULL
                                 ORDER BY t.name COLLATE FOLD, p.name COLLATE FOLD, e.id)"),
                   call.id("ID", "policy_group"));
}

void listEntriesOfSettings(const Matrix& matrix, Call& call) {
    call.replyRows("ID", matrix.sql(R"(SELECT e.id ID, g.name POL, t.name %5, p.name PG
                                 FROM %1 e LEFT JOIN policy_group g ON g.id = e.policy_group_id
                                 LEFT JOIN %3 t ON t.id = e.%4
                                 LEFT JOIN patron_group p ON p.id = e.patron_group_id
                                 WHERE e.settings_id = ? ORDER BY e.id)"),
                   call.id("ID", matrix.settings));
}

void addEntry(const Matrix& matrix, Call& call) {
    const int settingsId = call.id("SR", matrix.settings);
    const int groupId = call.id("PR", "policy_group");
    const Value type = idOrNull(call, "TR", matrix.types);
    const Value patronGroup = idOrNull(call, "PG", "patron_group");
    if (call.db.exists(
            matrix.sql("SELECT 1 FROM %1 WHERE policy_group_id = ? AND %4 IS ? AND patron_group_id IS ?"),
            groupId, type, patronGroup))
        refuse(Status::DuplicateName);
    call.reply.add("ID", call.db.insert(matrix.entries, {{"policy_group_id", groupId},
                                                         {matrix.typeColumn, type},
                                                         {"patron_group_id", patronGroup},
                                                         {"settings_id", settingsId}}));
}

void updateEntry(const Matrix& matrix, Call& call) {
    const int settingsId = call.id("SR", matrix.settings);
    call.db.update(matrix.entries, call.number("ID"), {{"settings_id", settingsId}});
}

void deleteEntry(const Matrix& matrix, Call& call) {
    protectFallback(call);
    call.db.remove(matrix.entries, call.number("ID"));
}

} // namespace

void addMatrixRoutes(Routes& routes) {
    routes.read("LstPatGp", Right::Policies, listNames("patron_group", "Nm"));
    for (const Matrix& matrix : kMatrices) {
        routes.read(matrix.listOfGroup, Right::Policies, std::bind_front(listEntriesOfGroup, matrix));
        routes.read(matrix.listOfSettings, Right::Policies, std::bind_front(listEntriesOfSettings, matrix));
        routes.write(matrix.add, Right::Policies, std::bind_front(addEntry, matrix));
        routes.write(matrix.update, Right::Policies, std::bind_front(updateEntry, matrix));
        routes.write(matrix.remove, Right::Policies, std::bind_front(deleteEntry, matrix));
    }
}

} // namespace server
