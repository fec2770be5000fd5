#include "server/store/Row.h"

#include <sqlite3.h>

namespace server {

Message Row::message() const {
    Message fields;
    for (int column = 0; column < sqlite3_column_count(m_statement); ++column)
        fields.add(sqlite3_column_name(m_statement, column), text(column));
    return fields;
}

bool Row::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 Row::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

QString Row::text(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column));
}

} // namespace server
