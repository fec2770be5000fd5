#pragma once

#include "monitor/MonitorView.h"

/// The coming bookings of all the rooms that the library schedules, with a pane for what one of them needs.
class LibraryRoomsView : public BookingMonitorView {
public:
    LibraryRoomsView();

    void refresh() override;

private:
    void followCurrentRow() override;
    void toggleItems();
    void listItems();
    void showItemsPane(bool open);

    Button& cmdDaemonItems = control("cmdDaemonItems");
    Action& mnuPopupSchedulerItems = control("mnuPopupSchedulerItems", "Items");
    Label& lblLibRoomsDetail = control("lblLibRoomsDetail", "Items");
    Grid& faItems = control("faDaemon(5)");
};
