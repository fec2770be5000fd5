#include "server/admin/AdminRoutes.h"
#include "server/admin/StoredFields.h"

namespace server {
namespace {

using enum StoredField::Kind;

constexpr StoredField kPatronGroupFields[] = {
    {"OB", "overlapping_bookings", Flag}, {"FI", "fines_apply", Flag},
    {"FE", "fees_apply", Flag},           {"EP", "early_pickup", Count},
    {"EI", "early_pickup_unit", Unit},    {"BL", "limits_balance", Flag},
    {"BM", "max_balance", Money},         {"OL", "limits_bookings", Flag},
    {"OM", "max_bookings", Count},        {"IL", "limits_items", Flag},
    {"IM", "max_items", Count},           {"EL", "limits_equipment", Flag},
    {"EM", "max_equipment", Count},       {"LL", "limits_late_returns", Flag},
    {"LM", "max_late_returns", Count},    {"CL", "limits_cancelled", Flag},
    {"CM", "max_cancelled", Count},       {"UL", "limits_unclaimed", Flag},
    {"UM", "max_unclaimed", Count},       {"PRUO", "catalogue_requests", Flag},
};

constexpr StoredField kRoomTypeFields[] = {
    {"RS", "system_scheduled", Flag},
    {"CD", "can_deliver", Flag},
};

constexpr StoredField kEquipmentTypeFields[] = {
    {"RV", "replacement_value", Money},
    {"ST", "setup_minutes", Count},
    {"CT", "cleanup_minutes", Count},
    {"ERUO", "catalogue_requests", Flag},
};

constexpr StoredField kMediaTypeFields[] = {
    {"RV", "replacement_value", Money},
    {"TRUO", "catalogue_requests", Flag},
};

/// The rules for the records of one table. A request names a rule by its policy group, "PI", and by
/// the record that it is for, "ID", which is 0 for the default rule.
struct RuleKind {
    /// A statement in which "%1" is the subjects' table, "%2" the rules' and "%3" the column between.
    std::string sql(Sql statement) const { return withNames(statement, {subjects, rules, subjectColumn}); }

    Sql subjects, rules, subjectColumn;
    StoredFields fields;
    std::string_view list, available, get, add, update, remove;
};

constexpr RuleKind kRuleKinds[] = {
    {"patron_group", "patron_group_rule", "patron_group_id", kPatronGroupFields, //
     "LstMSPPR", "LstMSPPRA", "GetMSPPR", "AddMSPPR", "UpdMSPPR", "DelMSPPR"},
    {"room_type", "room_type_rule", "room_type_id", kRoomTypeFields, //
     "LstMSPRR", "LstMSPRRA", "GetMSPRR", "AddMSPRR", "UpdMSPRR", "DelMSPRR"},
    {"equipment_type", "equipment_type_rule", "equipment_type_id", kEquipmentTypeFields, //
     "LstMSPER", "LstMSPERA", "GetMSPER", "AddMSPER", "UpdMSPER", "DelMSPER"},
    {"media_type", "media_type_rule", "media_type_id", kMediaTypeFields, //
     "LstMSPTR", "LstMSPTRA", "GetMSPTR", "AddMSPTR", "UpdMSPTR", "DelMSPTR"},
};

std::optional<int> findRule(const RuleKind& kind, const Call& call) {
    return call.db.maybe<int>(kind.sql("SELECT id FROM %2 WHERE policy_group_id = ? AND ifnull(%3, 0) = ?"),
                              Values{call.number("PI"), call.number("ID")});
}

int existingRule(const RuleKind& kind, const Call& call) {
    const std::optional<int> id = findRule(kind, call);
    if (!id)
        fail("there is no such rule");
    return *id;
}

void listRules(const RuleKind& kind, Call& call) {
    call.replyRows("ID",
                   kind.sql(R"(SELECT ifnull(s.id, 0) ID, s.name RN FROM %2 r LEFT JOIN %1 s ON s.id = r.%3
                               WHERE r.policy_group_id = ? ORDER BY s.name COLLATE FOLD)"),
                   call.id("ID", "policy_group"));
}

void listSubjectsWithoutRule(const RuleKind& kind, Call& call) {
    call.replyRows("ID", kind.sql(R"(SELECT id ID, name RN FROM %1 s
                               WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE policy_group_id = ? AND %3 = s.id)
                               ORDER BY name COLLATE FOLD)"),
                   call.id("PI", "policy_group"));
}

void getRule(const RuleKind& kind, Call& call) {
    call.replyFields("SELECT " + selectList(kind.fields) + kind.sql(" FROM %2 WHERE id = ?"),
                     existingRule(kind, call));
}

void addRule(const RuleKind& kind, Call& call) {
    Columns columns{{"policy_group_id", call.id("PI", "policy_group")},
                    {kind.subjectColumn, idOrNull(call, "ID", kind.subjects)}};
    columns.append(readColumns(call, kind.fields));
    if (findRule(kind, call))
        refuse(Status::DuplicateName);
    call.db.insert(kind.rules, columns);
}

void updateRule(const RuleKind& kind, Call& call) {
    const int id = existingRule(kind, call);
    call.db.update(kind.rules, id, readColumns(call, kind.fields));
}

void deleteRule(const RuleKind& kind, Call& call) {
    if (call.number("ID") == 0)
        fail("the default rule cannot be deleted");
    call.db.remove(kind.rules, existingRule(kind, call));
}

} // namespace

void addPolicyRuleRoutes(Routes& routes) {
    for (const RuleKind& kind : kRuleKinds) {
        routes.read(kind.list, Right::Policies, std::bind_front(listRules, kind));
        routes.read(kind.available, Right::Policies, std::bind_front(listSubjectsWithoutRule, kind));
        routes.read(kind.get, Right::Policies, std::bind_front(getRule, kind));
        routes.write(kind.add, Right::Policies, std::bind_front(addRule, kind));
        routes.write(kind.update, Right::Policies, std::bind_front(updateRule, kind));
        routes.write(kind.remove, Right::Policies, std::bind_front(deleteRule, kind));
    }
}

} // namespace server
