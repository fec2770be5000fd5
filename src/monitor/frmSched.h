#pragma once

#include "platform/Forms.h"

class CalendarPage;

/// "Booking Calendars": when deliveries, library-scheduled rooms and pickups can take place. Read only.
class frmSched : public Dialog {
public:
    frmSched();

private:
    void loadEvent() override;

    Tabs& tabSched = control("tabSched");
    Button& cmdClose = control("cmdClose", "&Close");
    QList<CalendarPage*> fraSched;
};
