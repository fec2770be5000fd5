#pragma once

#include "protocol/SearchCodes.h"
#include "server/frame/Call.h"

#include <map>
#include <span>

namespace server {

/// How a criterion's value is read, and what it puts in the place of "{}".
enum class Operand {
    Id,        ///< The number.
    Day,       ///< The date.
    Ids,       ///< A list for IN.
    Text,      ///< A comparison with the text, or with all that begins with it.
    Capacity,  ///< A comparison with the number.
    FreeOnDay, ///< A list for IN: the rooms that nothing holds on that day.
    FreeAt,    ///< A list for IN: the rooms that nothing holds at that time.
};

/// What a criterion asks of one kind of record.
struct CriterionRule {
    Criterion criterion;
    Operand operand;
    Sql sql;
};

/// The criteria of a "FIND" as an SQL condition with numbered parameters.
class SearchCondition {
public:
    /// Refuses a criterion that has no rule, and a value that cannot be read.
    SearchCondition(Call& call, std::span<const CriterionRule> rules);

    /// In parentheses. Without a criterion it holds for every record.
    std::string sql() const;
    const Values& parameters() const { return m_parameters; }

    bool includesHistorical() const { return m_includesHistorical; }
    /// What stands for the "{}" of a criterion, if it was given.
    std::optional<std::string> operandOf(Criterion criterion) const;

private:
    void add(const CriterionRule& rule, const QString& value);
    std::string operand(Operand kind, const QString& value);
    std::string bind(const Value& value);

    Call& m_call;
    Sql m_joint;
    std::vector<std::string> m_terms;
    std::optional<Criterion> m_previous;
    std::map<Criterion, std::string> m_operands;
    Values m_parameters;
    bool m_includesHistorical = false;
};

} // namespace server
