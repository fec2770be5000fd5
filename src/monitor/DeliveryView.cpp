#include "monitor/DeliveryView.h"

#include "core/Privileges.h"
#include "core/StatusColors.h"
#include "desk/BookingCommands.h"

namespace {

constexpr int kDelivery = 1; ///< "DOCL"; anything else is a clean-up.

/// A clean-up shows the booking's end and clean-up staff where a delivery shows its start and set-up staff.
const QHash<QString, QString> kCleanupTags{
    {"STIME", "ETIME"}, {"STIME2", "ETIME2"}, {"Start Time24", "End Time24"}, {"ODE", "OPU"}};

} // namespace

DeliveryView::DeliveryView() : BookingMonitorView(ViewDelivery) {
    Frame& fraLegend = control("fraLegend(3)", "Legend");
    Row{
        Grow(Column{Grow(faDaemon), Align(Qt::AlignLeft, Group{fraLegend, lblCharged})}),
        ButtonColumn{cmdEditDaemon, cmdDCancel, cmdChargeDelClean, cmdDischargeDelClean, Space(),
                     cmdPrintDaemon},
    }
        .attachTo(this);
    finishPopup();
    lblCharged.setContentsMargins(16, 2, 16, 2);

    cmdDCancel.onClick(this, &DeliveryView::cancel);
    cmdChargeDelClean.onClick([this] { circulate(ChargeBookingMain); });
    cmdDischargeDelClean.onClick([this] { circulate(DischargeBookingMain); });
}

void DeliveryView::refresh() {
    fetch(deskFields().add("HRS", gPrefDeliveryHours));
}

void DeliveryView::preferencesApplied() {
    colorLegend(lblCharged, ColorCharged);
    ColorRowsByStatus(faDaemon);
}

QString DeliveryView::cell(const Message& row, const QString& tag) const {
    const bool isDelivery = row.number("DOCL") == kDelivery;
    if (tag == u"DOCL")
        return isDelivery ? "Delivery" : "Cleanup";
    return MonitorView::cell(row, isDelivery ? tag : kCleanupTags.value(tag, tag));
}

void DeliveryView::completeRows() {
    ColorRowsByStatus(faDaemon);
    // The legend has one colour for all that is out, overdue or not.
    for (const int row : faDaemon.rows())
        if (isCharged(static_cast<BookingStatus>(faDaemon.number(row, kBookingStatusColumn))))
            faDaemon.setRowColors(row, backColor(ColorCharged), foreColor(ColorCharged));
}

void DeliveryView::followCurrentRow() {
    BookingMonitorView::followCurrentRow();
    const BookingStatus status = currentBookingStatus(faDaemon);
    const bool isOpen = faDaemon.hasCurrentRow() && !colorSlotOfStatus(status);
    cmdDCancel.setEnabled(isOpen && gCanCancelBooking);
    cmdChargeDelClean.setEnabled(isOpen && gCanChargeBooking);
    cmdDischargeDelClean.setEnabled(isCharged(status) && gCanDischargeBooking);
}

QList<int> DeliveryView::rowsOf(int bookingId) const {
    QList<int> rows = faDaemon.rows();
    rows.removeIf([&](int row) { return faDaemon.number(row) != bookingId; });
    return rows;
}

void DeliveryView::cancel() {
    const int bookingId = currentRecordId();
    if (cancelBookingMain(currentBooking(faDaemon)))
        faDaemon.removeRows(rowsOf(bookingId));
    focusInput();
}

void DeliveryView::circulate(bool (*command)(int, Grid&)) {
    const int bookingId = currentRecordId();
    if (command(bookingId, faDaemon)) {
        const int marked = faDaemon.currentRow();
        for (const int row : rowsOf(bookingId)) {
            faDaemon.setText(row, kBookingStatusColumn, faDaemon.text(marked, kBookingStatusColumn));
            faDaemon.setRowColors(row, faDaemon.backColor(marked), faDaemon.textColor(marked));
        }
    }
    focusInput();
    followCurrentRow();
}
