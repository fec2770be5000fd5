#include "monitor/frmSched.h"

#include "monitor/CalendarPage.h"
#include "monitor/MonitorHelp.h"

#include <QScreen>

namespace {

struct CalendarKind {
    const char* caption;
    const char* toolTip;
    const char* code;
};

constexpr CalendarKind kKinds[] = {
    {"Delivery Schedule", "Calendar for Deliveries", "GDELCA"},
    {"Library/Media Center Schedule", "Calendar for Library/Media Center Rooms", "GROMCA"},
    {"Pickup Schedule", "Calendar for Pickups", "GPICCA"},
};

} // namespace

frmSched::frmSched() : Dialog("frmSched", "Booking Calendars") {
    for (const CalendarKind& kind : kKinds) {
        const int index = int(fraSched.size());
        CalendarPage& page = control(indexedName("fraSched", index + 1), kind.code, index);
        fraSched << &page;
        tabSched.add({{kind.caption, page}}).setTabToolTip(index, kind.toolTip);
    }
    tabSched.setUsesScrollButtons(false);
    Column{Grow(tabSched), Buttons{cmdClose}}.attachTo(this);
    setCancelButton(cmdClose);
    setHelpContext(*this, HelpBookingCalendars);
    setWindowFlag(Qt::Tool);
    setStartSize(fromTwips(6960, 5115));
}

void frmSched::loadEvent() {
    for (CalendarPage* page : fraSched)
        page->LoadCalendarList();
    for (CalendarPage* page : fraSched)
        page->showCurrentCalendar();

    // Centring gives the window its size. It then goes to the corner, clear of the booking being made.
    centerOn(nullptr);
    const QRect desktop = screen()->availableGeometry();
    constexpr int kBorders = 8; // The window manager has yet to add them.
    move(desktop.right() - width() - kBorders, desktop.top());
}
