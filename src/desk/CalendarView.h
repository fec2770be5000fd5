#pragma once

#include "desk/ScheduleView.h"
#include "platform/Calendar.h"

/// A calendar whose days are coloured by the number of their bookings.
class CalendarView : public ScheduleView {
public:
    void setDate(QDate day) { m_calendar.setDate(day); }
    void focusInput() override { m_calendar.setFocus(); }

protected:
    enum class Page { Month, Year };

    explicit CalendarView(Page page);

private:
    Calendar& makeCalendar(Page page);
    void reload() override;

    Calendar& m_calendar;
};

class MonthView : public CalendarView {
public:
    MonthView() : CalendarView(Page::Month) {}
};

class YearView : public CalendarView {
public:
    YearView() : CalendarView(Page::Year) {}
};
