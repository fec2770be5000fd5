#include "desk/BookingCommands.h"

#include "core/Preferences.h"
#include "core/Privileges.h"
#include "core/RecordOpener.h"
#include "core/StatusColors.h"
#include "desk/ChargeRoutine.h"
#include "desk/DeskRequests.h"
#include "desk/frmDischarge.h"

namespace {

void markCurrentRow(Grid& grid, BookingStatus status) {
    const ColorSlot slot = *colorSlotOfStatus(status);
    grid.setText(grid.currentRow(), kBookingStatusColumn, QString::number(static_cast<int>(status)));
    grid.setRowColors(grid.currentRow(), backColor(slot), foreColor(slot));
}

/// Another desk may charge or end the booking between the check and the cancellation, so both can refuse.
bool sendCancelStep(std::string_view code, const Message& booking, const QString& caller) {
    return sendOrReport(
        code, booking, caller,
        {{Status::EquipmentCharged, "Booking not eligible for cancellation.  Equipment charged."},
         {Status::ItemCharged, "Booking not eligible for cancellation.  Item charged."},
         {Status::BookingOccurring, "Booking not eligible for cancellation.  Room charged."},
         kBookingEnded});
}

/// The booking by the number that the grid's current row shows, where that row is the booking's.
NamedBooking namedIn(const Grid& grid, int bookingId) {
    const NamedBooking current = currentBooking(grid);
    return current.id == bookingId ? current : NamedBooking{.id = bookingId};
}

} // namespace

BookingStatus currentBookingStatus(const Grid& grid) {
    return static_cast<BookingStatus>(grid.currentNumber(kBookingStatusColumn));
}

QString GetSelectedRequester(const Grid& grid) {
    return grid.currentText(grid.columnHeaded("Requester"));
}

NamedBooking currentBooking(const Grid& grid) {
    NamedBooking booking{.id = grid.currentNumber()};
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.column(column).tag == u"CNUM")
            booking.number = grid.currentText(column);
    return booking;
}

bool ChargeBookingMain(int bookingId, Grid& grid) {
    if (!runChargeRoutine(namedIn(grid, bookingId), GetSelectedRequester(grid),
                          kMainWindowName + ".ChargeBookingMain"))
        return false;
    if (gPrefPrintOnCharge)
        printRecord(KindBooking, bookingId);
    markCurrentRow(grid, BookingStatus::Charged);
    return true;
}

bool DischargeBookingMain(int bookingId, Grid& grid) {
    if (!runDischargeDialog(namedIn(grid, bookingId), GetSelectedRequester(grid)))
        return false;
    markCurrentRow(grid, BookingStatus::Complete);
    return true;
}

bool cancelBookingMain(const NamedBooking& booking) {
    return askYesNo("Are you sure you wish to cancel the selected booking?") &&
           verifyAndCancelBooking(booking, kMainWindowName);
}

bool verifyAndCancelBooking(const NamedBooking& booking, const QString& caller) {
    if (!gCanCancelBooking) {
        showWarning("You are not authorized to cancel bookings.");
        return false;
    }
    return sendCancelStep("VERCAN", {{"BOOKID", booking.id}}, {}) &&
           sendCancelStep("CANBK", booking.fields(), caller);
}
