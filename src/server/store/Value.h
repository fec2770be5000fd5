#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <variant>

namespace server {

/// A bound parameter of a statement. Truth is 0 or 1; times are server date-time text and dates
/// "YYYY-MM-DD"; an invalid time or date and an empty optional are NULL.
struct Value {
    Value(std::nullptr_t = nullptr) {}
    Value(std::nullopt_t) {}
    Value(QString text) : data(std::move(text)) {}
    Value(const char* text) : data(QString::fromUtf8(text)) {}
    Value(double number) : data(number) {}
    Value(const QDateTime& time);
    Value(QDate date);
    /// A list of ids, for `IN (SELECT value FROM json_each(?))`.
    Value(const QList<int>& ids);

    template <typename Number>
    requires(std::integral<Number> || std::is_enum_v<Number>) Value(Number number)
        : data(static_cast<qint64>(number)) {}

    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    std::variant<std::monostate, qint64, double, QString> data;
};

/// Parameters gathered at run time. They may stand among a statement's other parameters.
using Values = QList<Value>;

/// An id for a column that may refer to nothing: 0 is stored as NULL.
inline Value orNull(int id) {
    return id == 0 ? Value() : Value(id);
}

} // namespace server
