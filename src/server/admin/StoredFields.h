#pragma once

#include "server/frame/Call.h"

#include <span>

namespace server {

/// A field of a settings record: the tag under which it travels and the column that keeps it.
struct StoredField {
    enum class Kind {
        Flag,
        Count,     ///< 0 to 999; empty is 0.
        Money,     ///< Whole minor units, not negative; empty is 0.
        Unit,      ///< Minutes, hours or days.
        LongUnit,  ///< Those, term or unlimited.
        Reference, ///< The id of a record of `table`, or 0 for none.
    };

    Tag tag;
    Sql column;
    Kind kind;
    Sql table = {};
};

using StoredFields = std::span<const StoredField>;

/// Puts the names of tables and columns into a statement, in the places "%1", "%2" and so on.
std::string withNames(Sql statement, std::initializer_list<Sql> names);

/// The request's values for these fields, each checked.
Columns readColumns(const Call& call, StoredFields fields);

/// The part of a query between SELECT and FROM that gives these fields as they travel.
std::string selectList(StoredFields fields);

/// The field as the id of a record of the table, or as NULL where it is 0.
Value idOrNull(const Call& call, Tag tag, Sql table);

} // namespace server
