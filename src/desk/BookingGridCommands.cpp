#include "desk/BookingGridCommands.h"

#include "core/GridSorting.h"
#include "core/NewRecords.h"
#include "core/Privileges.h"
#include "core/RecordOpener.h"
#include "core/View.h"
#include "desk/BookingCommands.h"
#include "platform/Appearance.h"
#include "platform/Buttons.h"
#include "platform/Grid.h"
#include "platform/Menus.h"

namespace {

using Command = BookingGridCommands::Command;

// In the order of the commands.
constexpr std::array kNames{"Edit", "Cancel", "Charge", "Discharge"};
constexpr std::array kCaptions{"&Edit", "C&ancel", "&Charge", "&Discharge"};

QString captionOf(Command command) {
    return command == Command::Edit && gBookingViewOnly ? "Vie&w" : kCaptions.at(command);
}

} // namespace

GridColumns bookingKeyColumns() {
    return {{"ID", kHiddenColumn, "BOOKID"}, {"Booking Status", kHiddenColumn, "BKRES"}};
}

BookingGridCommands::BookingGridCommands(View& view, Grid& grid) : m_view(view), m_grid(grid) {
    Menu& popup = view.control("mnuPopupBookings", "PopupBookings");
    Action& newItem = view.control("mnuPopupBookingsNew", "New");
    newItem.setEnabled(canAddRecord(KindBooking));
    newItem.onClick(OpenNewBookingWindow);
    popup.add({newItem});

    for (const Command command : {Edit, Cancel, Charge, Discharge}) {
        Action& item =
            view.control(popup.objectName() + kNames.at(command), withoutMarks(captionOf(command)));
        item.onClick([this, command] { run(command); });
        m_items.at(command) = &item;
        popup.add({item});
    }
    addSortMenu(popup.add({Separator}), grid, SortStyle::Bookings);
    view.addPrintMenu(popup.add({Separator}), "Item Details (all)");

    grid.onPopup(&popup, &Menu::popupAt);
    grid.onActivate([this] { run(Edit); });
    grid.onRowChange(this, &BookingGridCommands::followCurrentRow);
    followCurrentRow();
}

Button& BookingGridCommands::button(Command command, const QString& name) {
    Button& button = m_view.control(name, captionOf(command));
    button.setEnabled(allows(command));
    button.onClick([this, command] { run(command); });
    m_buttons.at(command) = &button;
    return button;
}

bool BookingGridCommands::allows(Command command) const {
    if (!m_grid.hasCurrentRow())
        return false;
    const BookingStatus status = currentBookingStatus(m_grid);
    switch (command) {
    case Cancel: return gCanCancelBooking && status == BookingStatus::Open;
    case Charge: return gCanChargeBooking && status == BookingStatus::Open;
    case Discharge: return gCanDischargeBooking && isCharged(status);
    default: return true;
    }
}

void BookingGridCommands::followCurrentRow() {
    for (const Command command : {Edit, Cancel, Charge, Discharge}) {
        m_items.at(command)->setEnabled(allows(command));
        if (Button* button = m_buttons.at(command))
            button->setEnabled(allows(command));
    }
}

void BookingGridCommands::run(Command command) {
    const int bookingId = m_grid.currentNumber();
    if (command == Edit) {
        OpenEntityWindow(KindBooking, bookingId);
        return;
    }
    const bool succeeded = command == Cancel   ? cancelBookingMain(currentBooking(m_grid))
                           : command == Charge ? ChargeBookingMain(bookingId, m_grid)
                                               : DischargeBookingMain(bookingId, m_grid);
    followCurrentRow();
    onDone.raise(command, succeeded);
}
