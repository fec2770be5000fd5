#pragma once

#include "platform/Forms.h"

#include <string_view>

/// The calendars of one kind of booking, of which it shows one: its dates, its week and its exceptions.
class CalendarPage : public Pane {
public:
    /// `code` lists the calendars. The controls' names end in the index.
    CalendarPage(std::string_view code, int index);

    /// Fills the box, and selects nothing yet.
    void LoadCalendarList();
    /// Selects the calendar that covers today, else the first.
    void showCurrentCalendar() { cboCalendar.setIndex(m_currentCalendar); }

private:
    LayoutItem makeWeek();
    void ShowCalendarDetail();
    void listExceptions(int calendarId);

    const std::string_view m_code;
    const int m_index;
    int m_currentCalendar = 0;
    ComboBox& cboCalendar = control(indexedName("cboCalendar", m_index));
    DateEdit& dtCalStartDate = control(indexedName("dtCalStartDate", m_index), EditOptions{.readOnly = true});
    DateEdit& dtCalEndDate = control(indexedName("dtCalEndDate", m_index), EditOptions{.readOnly = true});
    ListBox& lstExceptions = control(indexedName("lstExceptions", m_index), ListOptions{.sorted = true});
    std::map<Qt::DayOfWeek, Label*> lblHours;
};
