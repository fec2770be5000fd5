#include "core/Wiring.h"

#include "core/Privileges.h"
#include "platform/Form.h"

void ShowSearchWindow(std::optional<SearchArea> area) {
    if (gWiring.showSearch)
        gWiring.showSearch(area);
}

void ShowOptions() {
    if (gWiring.showOptions)
        gWiring.showOptions();
}

void ShowBookingCalendars() {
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

void ShowPatronNotes(int patronId, const QString& name) {
    if (gCanViewPatron && gWiring.showPatronNotes)
        gWiring.showPatronNotes(patronId, name);
}
