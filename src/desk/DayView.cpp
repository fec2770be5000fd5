#include "desk/DayView.h"

#include "booking/BookingList.h"
#include "clientlib/ClientUtility.h"
#include "core/DayViewColumns.h"
#include "core/GridLook.h"
#include "core/GridSorting.h"
#include "core/MainWindowServices.h"
#include "core/Privileges.h"
#include "core/StatusColors.h"
#include "core/WaitState.h"
#include "desk/CalendarView.h"
#include "desk/DeskHelp.h"
#include "desk/DeskRequests.h"
#include "printing/ListPrints.h"
#include "protocol/ServerTime.h"

namespace {

struct LegendEntry {
    const char* caption;
    ColorSlot slot;
    const bool& displayed;
};

const LegendEntry kLegend[] = {
    {"Charged", ColorCharged, gPrefDisplayCharged},    {"Complete", ColorComplete, gPrefDisplayCompleted},
    {"Canceled", ColorCanceled, gPrefDisplayCanceled}, {"Unclaimed", ColorUnclaimed, gPrefDisplayUnclaimed},
    {"Overdue", ColorOverdue, gPrefDisplayOverdue},
};

const std::map<DayColumnId, const char*> kColumnTags{
    {DayStartTime, "STIME2"}, {DayEndDate, "ETIME"},       {DayEndTime, "ETIME2"},   {DayRequester, "REQ"},
    {DayTitle, "TITL"},       {DayConfirmation, "CNUM"},   {DayBookingType, "BTYP"}, {DayPlace, "DPL"},
    {DayItemCount, "ICNT"},   {DayEquipmentCount, "ECNT"},
};

} // namespace

DayView::DayView() : dtTempDate(libraryToday()) {
    using enum BookingGridCommands::Command;
    Column{
        Row{"Da&y:", dtViewBookings, Space(), lblDay, Stretch(), lblBookingCount},
        faDayBookings,
        makeLegend(),
        Buttons{newBookingButton(), searchButton(), m_commands.button(Edit, "cmdEditBooking"),
                cmdPrintDayView, Stretch(), m_commands.button(Cancel, "cmdCancelBooking"),
                m_commands.button(Charge, "cmdChargeBooking"),
                m_commands.button(Discharge, "cmdDischargeBooking")},
    }
        .attachTo(this);
    setHelpContext(*this, HelpDayView);
    setBold(lblDay);
    addPrintButton(cmdPrintDayView);

    dtViewBookings.showSpinButtons(true);
    dtViewBookings.onDateChange(this, &DayView::changeDay);
    faDayBookings.setAccessibleName("Bookings of the day");
    faDayBookings.onRowChange([this](int row) { offerPrints({row > 0, row > 0, row > 0}); });
    m_commands.onDone([this](BookingGridCommands::Command command, bool succeeded) {
        if (command == Cancel && succeeded)
            refresh();
        focusInput();
    });
}

LayoutItem DayView::makeLegend() {
    QList<LayoutItem> items{"Show:"};
    for (const LegendEntry& entry : kLegend) {
        CheckBox& box = control(indexedName("chkLegend", int(chkLegend.size())));
        box.setAccessibleName(QString("Show %1 bookings").arg(entry.caption));
        box.onChange(this, &DayView::refresh);
        chkLegend[entry.slot] = &box;
        items << Row{box, legend(QString("lbl") + entry.caption, entry.caption, entry.slot)}.spacing(0)
              << Space();
    }
    return Row(items << Stretch());
}

void DayView::shown() {
    // A hidden view fetches nothing, so a new date does not load the day twice.
    hidden();
    dtViewBookings.setDate(dtTempDate);
    UpdateCalendars();
    ScheduleView::shown();
}

void DayView::preferencesApplied() {
    for (const LegendEntry& entry : kLegend) {
        const HandlerSilence oneLoad;
        chkLegend[entry.slot]->setChecked(entry.displayed);
    }
    BuildBookingFlexArray();
    ScheduleView::preferencesApplied();
}

void DayView::BuildBookingFlexArray() {
    GridColumns columns = bookingKeyColumns();
    for (const char* key : {"Start Time24", "End Time24"})
        columns << GridColumn{key, kHiddenColumn, key};
    for (const DayViewColumn& column : gShownColumns)
        columns << GridColumn{column.Name, column.Width, kColumnTags.at(column.Id)};
    faDayBookings.setColumns(columns);
}

void DayView::changeDay(QDate day) {
    dtTempDate = day;
    UpdateCalendars();
    refresh();
}

void DayView::UpdateCalendars() {
    for (const ViewNumber number : {ViewMonth, ViewYear})
        if (auto* view = dynamic_cast<CalendarView*>(mainWindow().loadedView(number)))
            view->setDate(dtTempDate);
}

void DayView::GetBookingsForDate() {
    if (!dtViewBookings.hasDate())
        return;
    const QString currentId = faDayBookings.currentText();
    const int topRow = faDayBookings.topRow();
    faDayBookings.clearRows();
    lblBookingCount.clear();
    lblDay.setText(longDate(dtViewBookings.date()));

    mainWindow().setStatus(kRequestingData);
    const bool answered =
        sendOrReport("BOOKDAY", {{"DATE", gUtility.ControlsToServerDateTime(&dtViewBookings)},
                                 {"HBK", gCanViewBookingHistory}});
    mainWindow().setStatus({});
    if (!answered)
        return;
    fill(gRequest.Rows("BOOKID"));

    // The operator finds the list as it was left.
    if (const auto sorting = faDayBookings.lastSort())
        moveAndSort(faDayBookings, sorting->column, sorting->order, SortStyle::Bookings);
    const int row = faDayBookings.findRow(0, currentId);
    if (row > 0)
        faDayBookings.setTopRow(topRow);
    faDayBookings.setCurrentRow(row);
}

void DayView::fill(const QList<Message>& bookings) {
    const WaitAll wait;
    const int count = int(bookings.size());
    lblBookingCount.setText(bookingCountText(count));
    int done = 0;
    for (const Message& booking : bookings) {
        if (isDisplayed(static_cast<BookingStatus>(booking.number("BKRES"))))
            addBookingRow(faDayBookings, booking);
        mainWindow().setProgress(++done, count);
    }
    ColorRowsByStatus(faDayBookings);
    AutoSizeGrid(faDayBookings);
}

bool DayView::isDisplayed(BookingStatus status) const {
    const auto slot = colorSlotOfStatus(status);
    return !slot || chkLegend.at(*slot)->isChecked();
}

void DayView::printListing() {
    PrintScheduleList(ViewDay, faDayBookings, shortDate(dtTempDate));
}

void ShowDayView(QDate day) {
    if (auto* view = dynamic_cast<DayView*>(&mainWindow().view(ViewDay)))
        view->dtTempDate = day;
    mainWindow().showView(ViewDay);
}
