#include "server/admin/AdminRoutes.h"
#include "server/admin/NamedRecords.h"

namespace server {
namespace {

constexpr UniqueText kDescription{.tag = "TD", .column = "name", .longest = 50};
constexpr UniqueText kCode{.tag = "TC", .column = "code", .longest = 10, .whenTaken = Status::DuplicateCode};

struct TypeList {
    Sql table;
    std::string_view list, add, update, remove;
    Tag flagTag = {};
    Sql flagColumn = {};
};

constexpr TypeList kTypeLists[] = {
    {"equipment_type", "LstMSEqTyp", "AddMSEqTyp", "UpdMSEqTyp", "DelMSEqTyp", "GF", "is_group"},
    {"maintenance_type", "LstMSMntTyp", "AddMSMntTyp", "UpdMSMntTyp", "DelMSMntTyp"},
    {"room_type", "LstMSRmTyp", "AddMSRmTyp", "UpdMSRmTyp", "DelMSRmTyp", "SF", "is_storage"},
    {"room_detail_type", "LstMSDtlTyp", "AddMSDtlTyp", "UpdMSDtlTyp", "DelMSDtlTyp", "RF", "is_repeatable"},
    {"media_type", "LstMSItmTyp", "AddMSItmTyp", "UpdMSItmTyp", "DelMSItmTyp"},
};

void listTypes(const TypeList& types, Call& call) {
    const std::string flag =
        types.flagTag.empty() ? "" : withNames(", yn(%1) %2", {types.flagColumn, types.flagTag});
    call.replyRows("ID", withNames("SELECT id ID, name TD, code TC%2 FROM %1 ORDER BY name COLLATE FOLD",
                                   {types.table, flag}));
}

void addType(const TypeList& types, Call& call) {
    Columns columns;
    if (!types.flagTag.empty())
        columns.append({types.flagColumn, call.flag(types.flagTag)});
    saveNamedRecord(call, Save::Add, types.table, {kDescription, kCode}, columns);
}

void updateType(const TypeList& types, Call& call) {
    const int id = saveNamedRecord(call, Save::Update, types.table, {kDescription, kCode}, {});
    if (types.flagTag.empty())
        return;
    // The records of a type rely on its flag: a group's type must stay a group type.
    const auto storedFlag = withNames("SELECT %2 FROM %1 WHERE id = ?", {types.table, types.flagColumn});
    if (call.flag(types.flagTag) != call.db.one<bool>(storedFlag, id))
        refuseField(types.flagTag);
}

void listBookableRoomTypes(Call& call) {
    call.replyRows("ID",
                   "SELECT id ID, name TD FROM room_type WHERE NOT is_storage ORDER BY name COLLATE FOLD");
}

} // namespace

void addTypeListRoutes(Routes& routes) {
    for (const TypeList& types : kTypeLists) {
        routes.read(types.list, Right::Policies, std::bind_front(listTypes, types));
        routes.write(types.add, Right::Policies, std::bind_front(addType, types));
        routes.write(types.update, Right::Policies, std::bind_front(updateType, types));
        routes.write(types.remove, Right::Policies,
                     [&types](Call& call) { deleteUnusedRecord(call, types.table); });
    }
    routes.read("LstMSRmTypNS", Right::Policies, listBookableRoomTypes);
}

} // namespace server
