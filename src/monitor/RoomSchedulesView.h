#pragma once

#include "monitor/MonitorView.h"

/// The coming bookings of one room that the library schedules, from whichever desk.
class RoomSchedulesView : public BookingMonitorView {
public:
    RoomSchedulesView();

    /// Reads the rooms again, and shows the first.
    void refresh() override;
    void focusInput() override { cboMediaSchedRooms.setFocus(); }

private:
    void listRooms();
    void GetRoomSchedule();
    /// A room's schedule prints as a list only.
    PrintOffer prints() const override { return {.listing = !faDaemon.isEmpty()}; }
    QString printSubject() const override { return cboMediaSchedRooms.text(); }

    ComboBox& cboMediaSchedRooms = control("cboMediaSchedRooms");
};
