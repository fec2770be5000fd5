#pragma once

#include "platform/Grid.h"
#include "platform/Menus.h"
#include "records/RecordTab.h"

/// The current or the historical bookings in which a room, a piece or a group takes part.
class BookingsTab : public RecordTab {
public:
    enum Which { Historical = 0, Current = 1 };

    explicit BookingsTab(const ShownRecord& record);

    void ViewBookings(Which which);
    void updateCommands() override;

    Grid& faBookings = control(indexedName("fa", m_record.kind == KindEquipment ? 0 : 2));
    Button& cmdEditBooking = control("cmdEditBooking");
    Button& cmdViewCurrentBookings = control("cmdViewCurrentBookings", "View &Current Bookings");
    Button& cmdViewOldBookings = control("cmdViewOldBookings", "View &Historical Bookings");

private:
    void load() override;
    void editBooking();

    Menu& mnuPopupBookings = control("mnuPopupBookings", "&Popup Bookings");
    Action& mnuPopupBookingEdit = control("mnuPopupBookingEdit");
    Action& mnuPopupBookingCurrent = control("mnuPopupBookingCurrent", "View &Current Bookings");
    Action& mnuPopupBookingOld = control("mnuPopupBookingOld", "View &Historical Bookings");
};
