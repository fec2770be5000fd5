#include "admin/policy/CalendarTable.h"

#include "protocol/ServerTime.h"

#include <algorithm>

namespace admin {

int ServerToSerial(const QString& sServerDate) {
    const QDate date = fromServerText(sServerDate.trimmed().section(u' ', 0, 0)).date();
    return date.isValid() ? static_cast<int>(QDate(1899, 12, 30).daysTo(date)) : kNoDay;
}

void CalendarTable::add(const QString& startDate, const QString& endDate) {
    m_calendars.push_back({.firstDay = ServerToSerial(startDate), .lastDay = ServerToSerial(endDate)});
}

bool CalendarTable::ValidateCalendar(int calendar) const {
    const Calendar& wanted = m_calendars.at(calendar);
    return std::ranges::none_of(m_calendars, [&](const Calendar& other) {
        return other.assigned && wanted.firstDay <= other.lastDay && wanted.lastDay >= other.firstDay;
    });
}

} // namespace admin
