#include "bookingwindows/frmPatronCounters.h"

#include "bookingwindows/WindowHelp.h"
#include "bookingwindows/frmBookingSummary.h"
#include "clientlib/ServerRequest.h"
#include "common/FormWait.h"
#include "core/FormUtilities.h"
#include "core/GridSorting.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "printing/MediaIni.h"
#include "protocol/ServerTime.h"

namespace {

/// The date and time columns sort by the hidden column that follows them.
enum SortColumn { StartDate = 1, StartTime, StartKey, EndDate, EndTime, EndKey };

} // namespace

frmPatronCounters::frmPatronCounters(int patronId)
    : Form("frmPatronCounters", "Patron Counters and Bookings"), PatronId(patronId) {
    layOut();
    setHelpContext(*this, HelpPatronCounters);
    setDefaultButton(cmdSave);
    setCancelButton(cmdClose);

    cmdSave.setVisible(gCanViewPatronCounters);
    for (const Counter& counter : editableCounters()) {
        counter.edit.setReadOnly(!gCanViewPatronCounters);
        counter.edit.onChange([this] { cmdSave.setEnabled(true); });
    }
    cmdSave.onClick([this] { SavePatronCounters(); });
    chkIncludeHistorical.setVisible(gCanViewBookingHistory);
    chkIncludeHistorical.setChecked(gCanViewBookingHistory && gPrefHistorical);
    chkIncludeHistorical.onChange(this, &frmPatronCounters::LoadPatronBookings);

    vsfBookings.onHeadingClick(this, &frmPatronCounters::sortBy);
    vsfBookings.onSelectionChange(this, &frmPatronCounters::enableCommands);
    cmdSelect.onClick([this] { vsfBookings.selectAll(); });
    cmdUnselect.onClick([this] { vsfBookings.clearSelection(); });
    cmdSummary.onClick([this] {
        if (const auto printable = GetSelectedBookings())
            frmBookingSummary(*printable).showModal();
    });
    cmdPrint.onClick([this] {
        if (const auto printable = GetSelectedBookings())
            BookingPrinter().PrintBookings(*printable);
    });
}

void frmPatronCounters::layOut() {
    Column{
        Group{"",
              Cells{
                  {"Patron Name:", Span{4, txtPatronName}},
                  {"Current Bookings:", txtCurrentBookings, Space{}, "&Late Returns:", txtLateReturns},
                  {"&Historical Bookings:", txtHistoricalBookings, Space{},
                   "Cancelled &Bookings:", txtCancelledBookings},
                  {"Unclaimed Boo&kings:", txtUnclaimedBookings},
                  {"Reset Date:", dtResetDate, Space{}, "Reset Operator ID:", txtResetOperatorID, Space{},
                   cmdSave},
              }},
        chkIncludeHistorical,
        vsfBookings,
        Buttons{cmdSummary, cmdPrint, cmdSelect, cmdUnselect, Stretch{}, cmdClose},
    }
        .attachTo(this);
    setStartSize({1040, 520});
    setTitleButtons(TitleButton::Maximize | TitleButton::Close);
    for (TextEdit* shown : std::initializer_list<TextEdit*>{&txtPatronName, &txtCurrentBookings, &dtResetDate,
                                                            &txtResetOperatorID})
        shown->setFocusPolicy(Qt::ClickFocus);
    cmdSummary.setToolTip("Show summary for selected bookings");
    cmdPrint.setToolTip("Print selected bookings");
    vsfBookings.setAccessibleName("Bookings");
    vsfBookings.setMultiSelect(true);
    vsfBookings.setColumns({{"Status"},
                            {"Start Date"},
                            {"Start Time"},
                            {"", kHiddenColumn},
                            {"End Date"},
                            {"End Time"},
                            {"", kHiddenColumn},
                            {"Confirmation Number"},
                            {"Booking Type"},
                            {"Delivery Room/Pickup Location"},
                            {"Equipment Count"},
                            {"Item Count"}});
}

void frmPatronCounters::loadEvent() {
    m_positioner.RestorePosition(*this, 660, 440);
    if (!LoadPatronCounters()) {
        unload();
        return;
    }
    LoadPatronBookings();
    vsfBookings.setFocus();
}

bool frmPatronCounters::queryUnloadEvent(UnloadReason) {
    if (!cmdSave.isEnabled())
        return true;
    const Answer answer = messageBox("Changes will be lost!  Do you wish to SAVE this record before exiting?",
                                     {.icon = BoxIcon::Warning, .buttons = BoxButtons::YesNoCancel});
    return answer == Answer::No || (answer == Answer::Yes && SavePatronCounters());
}

std::array<frmPatronCounters::Counter, 4> frmPatronCounters::editableCounters() const {
    return {{{"LTRE", txtLateReturns},
             {"HBK", txtHistoricalBookings},
             {"CANBK", txtCancelledBookings},
             {"UNBK", txtUnclaimedBookings}}};
}

bool frmPatronCounters::send(std::string_view code, const Message& fields) {
    gRequest.SetField("PID", PatronId);
    BeginWaitForm(this);
    const Status status = gRequest.Send(code, fields);
    EndWaitForm(this);
    if (status != Status::Ok)
        showServerFailure(status, code, objectName());
    return status == Status::Ok;
}

bool frmPatronCounters::LoadPatronCounters() {
    const bool isRead = send("GPAI");
    if (isRead) {
        const Message patron = gRequest.reply().fields;
        txtPatronName.setText(FormatPatronName(patron));
        txtCurrentBookings.setValue(patron.number("CURBK"));
        for (const Counter& counter : editableCounters())
            counter.edit.setValue(patron.number(counter.tag));
        dtResetDate.setText(shortDate(fromServerText(patron.text("UDT")).date()));
        txtResetOperatorID.setText(patron.text("OI"));
    }
    cmdSave.setEnabled(false);
    return isRead;
}

bool frmPatronCounters::SavePatronCounters() {
    Message counters;
    for (const Counter& counter : editableCounters())
        counters.add(counter.tag, counter.edit.value());
    if (!send("UPAI", counters))
        return false;
    showInformation("Patron Counters Saved");
    LoadPatronCounters();
    return true;
}

void frmPatronCounters::LoadPatronBookings() {
    if (send("PATBOOKSUM", {{"HBK", CheckToYN(chkIncludeHistorical)}})) {
        m_bookings.clear();
        for (const Message& row : gRequest.Rows("BOOKID"))
            m_bookings << Booking::LoadFromResponse(row);
    }
    vsfBookings.clearRows();
    for (const Booking& booking : std::as_const(m_bookings))
        booking.AddToGrid(vsfBookings);
    vsfBookings.fitColumns();
    // A single row is not sorted, so the direction that GetLastSortColumn turns would stay turned.
    if (vsfBookings.rowCount() > 1)
        GridSort(vsfBookings, vsfBookings.lastSort() ? GetLastSortColumn(vsfBookings) : StartKey);
    vsfBookings.setCurrentRow(1);
    enableCommands();
}

void frmPatronCounters::sortBy(int column) {
    const bool isStart = column == StartDate || column == StartTime;
    const bool isEnd = column == EndDate || column == EndTime;
    GridSort(vsfBookings, isStart ? StartKey : isEnd ? EndKey : column);
}

void frmPatronCounters::enableCommands() {
    const bool hasSelection = !vsfBookings.selectedRows().isEmpty();
    cmdSummary.setEnabled(hasSelection);
    cmdPrint.setEnabled(hasSelection && gMediaIni.CanPrint(kBookingLayout));
}

/// With their items. When those cannot be fetched the operator is told, and there is no answer.
std::optional<BookingsPrintable> frmPatronCounters::GetSelectedBookings() {
    QList<Booking*> selected;
    for (const int row : vsfBookings.selectedRows())
        selected << &*std::ranges::find(m_bookings, vsfBookings.rowId(row), &Booking::BookingId);

    BookingsPrintable printable;
    BeginWaitForm(this);
    const bool failed = printable.Initialize(txtPatronName.text(), selected);
    EndWaitForm(this);
    if (!failed)
        return printable;
    showWarning("Failed to retrieve booking information.");
    return {};
}

void showPatronCountersWindow(int patronId) {
    frmPatronCounters(patronId).showModal();
}
