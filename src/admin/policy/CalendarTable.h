#pragma once

#include <QString>

#include <vector>

namespace admin {

/// The day number of a missing date: later than every real one.
inline constexpr int kNoDay = 99999;

/// The days since 30 December 1899 of a server date text, whose time of day is dropped.
int ServerToSerial(const QString& sServerDate);

/// Which of the library's calendars a policy group has for one purpose, and which it could add.
class CalendarTable {
public:
    void add(const QString& startDate, const QString& endDate);

    void setAssigned(int calendar, bool assigned) { m_calendars.at(calendar).assigned = assigned; }
    /// Whether the calendar shares no day with any assigned one.
    bool ValidateCalendar(int calendar) const;

private:
    struct Calendar {
        int firstDay;
        int lastDay;
        bool assigned = false;
    };

    std::vector<Calendar> m_calendars;
};

} // namespace admin
