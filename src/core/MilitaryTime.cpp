#include "core/MilitaryTime.h"

QString FormatMilitaryTime(const QString& digits) {
    constexpr int kHoursPerDay = 24;
    if (digits.isEmpty())
        return {};

    QString hours = digits.size() <= 2 ? QStringLiteral("00") : digits.chopped(2);
    if (hours.toInt() > kHoursPerDay)
        hours = QString::number(hours.toInt() - kHoursPerDay);
    const QString time = hours + ':' + digits.right(2).rightJustified(2, '0');
    return time == u"24:00" ? QStringLiteral("00:00") : time;
}
