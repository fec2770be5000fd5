#include "desk/CalendarView.h"

#include "core/MainWindowServices.h"
#include "core/Privileges.h"
#include "desk/DayView.h"
#include "desk/DeskHelp.h"
#include "desk/DeskRequests.h"
#include "protocol/ServerTime.h"

namespace {

DayMark markOf(int bookings) {
    const ColorSlot slot = bookings == 1 ? ColorSingleBooking : ColorMultipleBookings;
    return {backColor(slot), foreColor(slot), bookingCountText(bookings)};
}

} // namespace

CalendarView::CalendarView(Page page) : m_calendar(makeCalendar(page)) {
    Column{
        Grow(m_calendar),
        Buttons{newBookingButton(), searchButton(), Stretch(),
                legend("lblSingleBookingColor", "Single Booking", ColorSingleBooking),
                legend("lblMultipleBookingsColor", "Multiple Bookings", ColorMultipleBookings)},
    }
        .attachTo(this);
    setHelpContext(*this, HelpCalendars);

    const auto* dayView = dynamic_cast<DayView*>(mainWindow().loadedView(ViewDay));
    m_calendar.setDate(dayView ? dayView->dtTempDate : libraryToday());
    m_calendar.onPageChange(this, &CalendarView::refresh);
    m_calendar.onActivate(ShowDayView);
}

Calendar& CalendarView::makeCalendar(Page page) {
    if (page == Page::Month)
        return makeControl<MonthCalendar>(this, "calMonth");
    return makeControl<YearCalendar>(this, "calYear");
}

void CalendarView::reload() {
    QHash<QDate, DayMark> marks;
    if (sendOrReport("BOOKCNT", {{"FROM", toServerText(wallClock(m_calendar.firstDay()))},
                                 {"TO", toServerText(wallClock(m_calendar.lastDay()))},
                                 {"HBK", gCanViewBookingHistory}})) {
        for (const Message& day : gRequest.Rows("DATE"))
            marks.insert(fromServerText(day.text("DATE")).date(), markOf(day.number("BCNT")));
    }
    m_calendar.setMarks(marks);
}
