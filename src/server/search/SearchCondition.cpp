#include "server/search/SearchCondition.h"

#include "server/availability/Availability.h"

namespace server {
namespace {

constexpr Tag kValueTag = "SRCHVAL";
constexpr Sql kPlaceholder = "{}";

Sql jointOf(const RequestFields& request) {
    const QString joint = request.textOr("SRCHOP", "AND");
    if (joint != u"AND" && joint != u"OR")
        refuseField("SRCHOP");
    return joint == u"OR" ? " OR " : " AND ";
}

/// The end of a date range, and the room of a location, narrow the criterion before them.
bool continues(Criterion criterion, std::optional<Criterion> previous) {
    return (criterion == Criterion::LastDate && previous == Criterion::FirstDate) ||
           (criterion == Criterion::Room && previous == Criterion::Location);
}

int toNumber(const QString& value) {
    return RequestFields({{kValueTag, value}}).number(kValueTag);
}

QDateTime toTime(const QString& value) {
    return RequestFields({{kValueTag, value}}).time(kValueTag);
}

QList<int> toIds(const QString& value) {
    QList<int> ids;
    for (const QString& id : value.split(u',', Qt::SkipEmptyParts))
        ids << toNumber(id);
    return ids;
}

QList<int> freeRooms(Call& call, const QDateTime& from, Seconds length) {
    Availability availability(call.db, {.deskId = call.desk()}, Seconds{0});
    const Span span{toSeconds(from), toSeconds(from) + length};
    QList<int> rooms = call.db.all<int>("SELECT id FROM room");
    rooms.removeIf(
        [&](int id) { return availability.check(specificWant(ResourceKind::Room, id), span).has_value(); });
    return rooms;
}

std::string filledIn(Sql pattern, const std::string& operand) {
    std::string sql(pattern);
    for (auto at = sql.find(kPlaceholder); at != std::string::npos; at = sql.find(kPlaceholder, at))
        sql.replace(at, kPlaceholder.size(), operand);
    return sql;
}

} // namespace

SearchCondition::SearchCondition(Call& call, std::span<const CriterionRule> rules)
    : m_call(call), m_joint(jointOf(call)) {
    QStringList values = call.texts(kValueTag);
    for (const int code : call.numbers("SRCHTAG")) {
        const Criterion criterion{code};
        if (criterion == Criterion::Historical) {
            m_includesHistorical = true;
            continue;
        }
        const auto rule = std::ranges::find(rules, criterion, &CriterionRule::criterion);
        if (rule == rules.end())
            refuseField("SRCHTAG");
        if (values.isEmpty())
            refuseField(kValueTag);
        if (const QString value = values.takeFirst().trimmed(); !value.isEmpty())
            add(*rule, value);
    }
}

std::string SearchCondition::sql() const {
    std::string sql;
    for (const std::string& term : m_terms)
        sql.append(sql.empty() ? "" : m_joint).append(term);
    return "(" + (sql.empty() ? "TRUE" : sql) + ")";
}

std::optional<std::string> SearchCondition::operandOf(Criterion criterion) const {
    const auto found = m_operands.find(criterion);
    return found == m_operands.end() ? std::nullopt : std::optional(found->second);
}

void SearchCondition::add(const CriterionRule& rule, const QString& value) {
    const std::string& filling = m_operands[rule.criterion] = operand(rule.operand, value);
    const std::string term = "(" + filledIn(rule.sql, filling) + ")";
    if (continues(rule.criterion, std::exchange(m_previous, rule.criterion)))
        m_terms.back() += " AND " + term;
    else
        m_terms.push_back(term);
}

std::string SearchCondition::operand(Operand kind, const QString& value) {
    const auto listOf = [&](const QList<int>& ids) {
        return "(SELECT value FROM json_each(" + bind(ids) + "))";
    };
    switch (kind) {
    case Operand::Id: return bind(toNumber(value));
    case Operand::Day: return bind(toTime(value).date());
    case Operand::Ids: return listOf(toIds(value));
    case Operand::FreeOnDay: return listOf(freeRooms(m_call, wallClock(toTime(value).date()), kDay));
    case Operand::FreeAt: return listOf(freeRooms(m_call, toTime(value), 1));
    case Operand::Capacity:
        if (!value.startsWith(u">=") && !value.startsWith(u"<="))
            refuseField(kValueTag);
        return (value.startsWith(u'>') ? ">= " : "<= ") + bind(toNumber(value.sliced(2)));
    case Operand::Text: break;
    }
    if (!value.endsWith(kTruncationMark))
        return "= " + bind(value);
    // A range, which an index can answer and in which no character has a meaning of its own.
    const std::string beginning = bind(value.chopped(1));
    return "BETWEEN " + beginning + " AND " + beginning + " || char(0xFFFF)";
}

std::string SearchCondition::bind(const Value& value) {
    m_parameters.append(value);
    return '?' + std::to_string(m_parameters.size());
}

} // namespace server
