#include "core/Wiring.h"

#include "core/Privileges.h"
#include "platform/Form.h"

void showSearchWindow(std::optional<SearchArea> area) {
    if (gWiring.showSearch)
        gWiring.showSearch(area);
}

void showOptions() {
    if (gWiring.showOptions)
        gWiring.showOptions();
}

void showBookingCalendars() {
    static QPointer<Form> calendars;
    if (!gWiring.bookingCalendars)
        return;
    if (!calendars || !calendars->isLoaded()) {
        calendars = &gWiring.bookingCalendars();
        calendars->tag = kClosesAtLogOff;
    }
    calendars->showModeless();
}

void ShowPatronCounters(int patronId) {
    if (gWiring.showPatronCounters)
        gWiring.showPatronCounters(patronId);
}

void showPatronNotes(int patronId, const QString& name) {
    if (gCanViewPatron && gWiring.showPatronNotes)
        gWiring.showPatronNotes(patronId, name);
}
