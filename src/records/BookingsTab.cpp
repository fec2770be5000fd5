#include "records/BookingsTab.h"

#include "booking/BookingList.h"
#include "clientlib/ClientUtility.h"
#include "core/Privileges.h"
#include "core/RecordOpener.h"
#include "core/WaitState.h"
#include "records/RecordGrids.h"

namespace {

GridColumns columnsOf(RecordKind kind) {
    GridColumns columns{hiddenColumn("ID", "BOOKID"), shownColumn("Confirmation Number", "CNUM"),
                        shownColumn("Starting Date/Time", "STIME"), shownColumn("Ending Date/Time", "ETIME")};
    if (kind == KindRoom)
        return columns << shownColumn("Patron Name", "PATNM");
    return columns << shownColumn("Patron Group", "PGNM") << shownColumn("Patron Name", "PATNM")
                   << shownColumn("Booking Type", "BTYP");
}

QString cellText(const Message& booking, const QString& tag) {
    QString text = booking.text(tag.toStdString());
    if (tag == u"STIME" || tag == u"ETIME")
        return ClientUtility::FormatDate(text) + "  " + ClientUtility::FormatTime(text);
    if (tag == u"PATNM")
        return requesterCell(text.trimmed());
    return text;
}

} // namespace

BookingsTab::BookingsTab(const ShownRecord& record) : RecordTab(record) {
    Column{faBookings, Buttons{cmdEditBooking, Stretch{}, cmdViewCurrentBookings, cmdViewOldBookings}}
        .attachTo(this);
    faBookings.setAccessibleName("Bookings");
    faBookings.setColumns(columnsOf(record.kind));
    mnuPopupBookings.add({mnuPopupBookingEdit, mnuPopupBookingCurrent, mnuPopupBookingOld});

    faBookings.onRowChange(this, &BookingsTab::updateCommands);
    faBookings.onPopup([this](QPoint position) {
        if (m_record.kind != KindGroup || !faBookings.isEmpty())
            mnuPopupBookings.popupAt(position);
    });
    faBookings.onActivate(this, &BookingsTab::editBooking);
    for (Event<>* edit : {&cmdEditBooking.onClick, &mnuPopupBookingEdit.onClick})
        (*edit)(this, &BookingsTab::editBooking);
    for (Event<>* current : {&cmdViewCurrentBookings.onClick, &mnuPopupBookingCurrent.onClick})
        (*current)([this] { ViewBookings(Current); });
    for (Event<>* old : {&cmdViewOldBookings.onClick, &mnuPopupBookingOld.onClick})
        (*old)([this] { ViewBookings(Historical); });
}

void BookingsTab::updateCommands() {
    cmdEditBooking.setText(gBookingViewOnly ? "Vie&w" : "&Edit Booking");
    mnuPopupBookingEdit.setText(gBookingViewOnly ? "View Booking" : "Edit Booking");

    const bool mayList = gHasBookingAccess && m_record.isSaved();
    faBookings.setEnabled(gHasBookingAccess && m_record.mayUpdate());
    enableAll(gHasBookingAccess && faBookings.hasCurrentRow(), cmdEditBooking, mnuPopupBookingEdit);
    enableAll(mayList, cmdViewCurrentBookings, mnuPopupBookingCurrent);
    enableAll(mayList && gCanViewBookingHistory, cmdViewOldBookings, mnuPopupBookingOld);
}

void BookingsTab::load() {
    if (gHasBookingAccess)
        ViewBookings(Current);
}

void BookingsTab::ViewBookings(Which which) {
    const WaitAll wait;
    const std::string_view current = m_record.kind == KindRoom ? "GETCRB" : "GETCEB";
    const std::string_view historical = m_record.kind == KindRoom ? "GETHRB" : "GETHEB";
    faBookings.clearRows();
    for (const Message& booking :
         m_record.askRows(which == Current ? current : historical, "BOOKID", m_record.request()))
        faBookings.addTaggedRow([&](const QString& tag) { return cellText(booking, tag); });
    FormatInventoryGrid(faBookings, kUnsortedLayout);
    updateCommands();
}

void BookingsTab::editBooking() {
    const OpenContext context = m_record.kind == KindRoom    ? OpenContext::RoomWindow
                                : m_record.kind == KindGroup ? OpenContext::GroupWindow
                                                             : OpenContext::EquipmentWindow;
    if (faBookings.hasCurrentRow())
        OpenEntityWindow(KindBooking, faBookings.currentNumber(), {.context = context});
}
