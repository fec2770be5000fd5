#include "server/store/Value.h"

#include "protocol/ServerTime.h"

#include <QStringList>

namespace server {

Value::Value(const QDateTime& time) {
    if (time.isValid())
        data = toServerText(time);
}

Value::Value(QDate date) {
    if (date.isValid())
        data = date.toString(Qt::ISODate);
}

Value::Value(const QList<int>& ids) {
    QStringList numbers;
    for (const int id : ids)
        numbers.append(QString::number(id));
    data = QString(u'[' + numbers.join(u',') + u']');
}

} // namespace server
