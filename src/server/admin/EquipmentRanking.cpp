#include "server/admin/AdminRoutes.h"

namespace server {
namespace {

void listMediaTypes(Call& call) {
    call.replyRows("ID",
                   R"(SELECT id ID, name TD, (SELECT count(*) FROM media_type_equipment
                                              WHERE policy_group_id = ? AND media_type_id = m.id) CT
                      FROM media_type m ORDER BY name COLLATE FOLD)",
                   call.id("ID", "policy_group"));
}

Values rankingKey(const Call& call) {
    return {call.id("PI", "policy_group"), call.id("MI", "media_type")};
}

void getRanking(Call& call) {
    call.replyRows("ID",
                   R"(SELECT equipment_type_id ID FROM media_type_equipment
                      WHERE policy_group_id = ? AND media_type_id = ? ORDER BY rank)",
                   rankingKey(call));
}

/// A type or a rank given twice, or a type that is gone, breaks a constraint and so fails the save.
void replaceRanking(Call& call) {
    const Values key = rankingKey(call);
    call.db.run("DELETE FROM media_type_equipment WHERE policy_group_id = ? AND media_type_id = ?", key);
    for (const RequestFields& entry : call.records({"ID", "PR"})) {
        call.db.run(
            R"(INSERT INTO media_type_equipment (policy_group_id, media_type_id, equipment_type_id, rank)
                       VALUES (?, ?, ?, ?))",
            key, entry.number("ID"), entry.number("PR", 1));
    }
}

} // namespace

void addEquipmentRankingRoutes(Routes& routes) {
    routes.read("LstMSItmEq", Right::Policies, listMediaTypes);
    routes.read("GetMSItmEq", Right::Policies, getRanking);
    routes.write("UpdMSItmEq", Right::Policies, replaceRanking);
}

} // namespace server
