#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace server {

/// One record of a CSV file, read by the names in the file's first line. A column that the file
/// lacks is empty. A value of the wrong form fails, naming its column.
class CsvRow {
public:
    CsvRow(const QStringList& columns, QStringList values)
        : m_columns(columns), m_values(std::move(values)) {}

    QString text(const char* column) const;
    /// A text that is not empty.
    QString name(const char* column) const;
    /// Texts separated by ";".
    QStringList list(const char* column) const;
    /// A whole number of 0 or more.
    int number(const char* column, std::optional<int> fallback = {}) const;
    /// "yes" or "no"; empty is no.
    bool flag(const char* column) const;
    /// "YYYY-MM-DD".
    QDate date(const char* column) const;
    /// An amount such as "12.50", in hundredths.
    int money(const char* column) const;

    /// Minutes after midnight.
    struct Hours {
        int opens;
        int closes;
    };
    /// Opening hours such as "08:00-17:30"; empty is closed.
    std::optional<Hours> hours(const char* column) const;

    [[noreturn]] void reject(const char* column, const QString& reason) const;

private:
    const QStringList& m_columns;
    QStringList m_values;
};

/// Hands each record of a UTF-8 file to `take`. Its first line names columns out of `knownColumns`.
/// Whatever fails, also in `take`, is reported as "file:line: reason".
void readCsv(const QString& path, const QStringList& knownColumns,
             const std::function<void(const CsvRow&)>& take);

} // namespace server
