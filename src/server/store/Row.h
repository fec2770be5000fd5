#pragma once

#include "protocol/Message.h"
#include "protocol/ServerTime.h"

#include <optional>
#include <tuple>

struct sqlite3_stmt;

namespace server {

/// The current row of a running query. NULL reads as 0, false, empty, invalid or an empty optional.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

    /// The row as a message whose tags are the columns' names; or, given types, its first column as
    /// that type; or its first columns as a tuple of them.
    template <typename... Types>
    auto as() const {
        if constexpr (sizeof...(Types) == 0) {
            return message();
        } else if constexpr (sizeof...(Types) == 1) {
            return get<Types...>(0);
        } else {
            return tuple<Types...>(std::index_sequence_for<Types...>());
        }
    }

    template <typename T>
    T get(int column) const {
        if constexpr (std::same_as<T, QString>)
            return text(column);
        else if constexpr (std::same_as<T, QDateTime>)
            return fromServerText(text(column));
        else if constexpr (std::same_as<T, QDate>)
            return fromServerText(text(column)).date();
        else if constexpr (std::integral<T> || std::is_enum_v<T>)
            return static_cast<T>(integer(column));
        else
            return isNull(column) ? T() : T(get<typename T::value_type>(column));
    }

private:
    template <typename... Types, std::size_t... Columns>
    std::tuple<Types...> tuple(std::index_sequence<Columns...>) const {
        return {get<Types>(Columns)...};
    }

    Message message() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;

    sqlite3_stmt* m_statement;
};

/// What `Row::as` makes of a row.
template <typename... Types>
using RowAs = decltype(std::declval<Row>().as<Types...>());

} // namespace server
