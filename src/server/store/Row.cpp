#include "server/store/Row.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace server {

Message Row::message() const {
    Message fields;
    for (int column = 0; column < m_statement.getColumnCount(); ++column)
        fields.add(m_statement.getColumnName(column), text(column));
    return fields;
}

bool Row::isNull(int column) const {
    return m_statement.isColumnNull(column);
}

qint64 Row::integer(int column) const {
    return m_statement.getColumn(column).getInt64();
}

QString Row::text(int column) const {
    const SQLite::Column value = m_statement.getColumn(column);
    const char* utf8 = value.getText();
    return QString::fromUtf8(utf8, value.getBytes());
}

} // namespace server
