#include "desk/CirculationView.h"

#include "booking/BookingList.h"
#include "common/KeepPlace.h"
#include "core/GridLook.h"
#include "core/MainWindowServices.h"
#include "core/Preferences.h"
#include "core/StatusColors.h"
#include "desk/BookingCommands.h"
#include "desk/BookingLines.h"
#include "desk/DeskHelp.h"
#include "desk/DeskRequests.h"
#include "desk/DeskSearchTypes.h"

namespace {

GridColumns resultColumns() {
    const GridColumns times{
        {"Start Date", 900, "STIME"},
        {"Start Time24", kHiddenColumn, "Start Time24"},
        {"Start Time", 900, "STIME2"},
        {"End Date", 900, "ETIME"},
        {"End Time24", kHiddenColumn, "End Time24"},
        {"End Time", 900, "ETIME2"},
    };
    return bookingKeyColumns() + times + bookingDetailColumns();
}

} // namespace

CirculationView::CirculationView(DeskPurpose purpose) : m_purpose(purpose) {
    using enum BookingGridCommands::Command;
    Split(Qt::Vertical, Grow(faBookings), Grow(tvwDetails)).attachTo(fraBookings);
    Column{
        Row{"Search &By:", cboSearch, Space(), "Search Fo&r:", txtSearchFor, cmdSearch, Stretch()},
        Grow(fraBookings),
        Buttons{m_commands.button(Edit, named("cmd%1Edit")),
                m_commands.button(isCharging() ? Charge : Discharge, named("cmd%1"))},
    }
        .attachTo(this);
    setHelpContext(*this, isCharging() ? HelpCharge : HelpDischarge);

    // The buttons stay in their place while there are no results.
    keepPlaceWhenHidden(fraBookings);
    fraBookings.hide();

    for (const DeskSearchEntry& entry : deskSearchEntries(purpose))
        cboSearch.add(entry.caption);
    cboSearch.setMaxVisibleItems(cboSearch.count());
    faBookings.setAccessibleName("Bookings found");
    faBookings.setColumns(resultColumns());
    tvwDetails.setAccessibleName("Booking details");
    tvwDetails.setLevelColumns(
        1, {{"Description", 6000}, {"Barcode", 2100}, {"Due Date", 2400}, {"Return Date", 2400}});
    for (const ResourceKind kind : {ResourceKind::Item, ResourceKind::Equipment})
        tvwDetails.add(kindName(kind), kindName(kind));

    cboSearch.onChange(this, &CirculationView::closeResults);
    txtSearchFor.onEnter(this, &CirculationView::search);
    cmdSearch.onClick(this, &CirculationView::search);
    faBookings.onRowChange(this, &CirculationView::showDetails);
    m_commands.onDone(this, &CirculationView::afterCommand);
}

QString CirculationView::named(const char* pattern) const {
    const QString word = isCharging() ? "Charge" : "Discharge";
    return QString(pattern).replace("%1", word).replace("%2", word.first(1));
}

void CirculationView::shown() {
    selectPreferredType();
    // Bookings may have been charged or taken back since the list was last on the screen.
    if (!faBookings.isEmpty())
        fetchBookings();
}

void CirculationView::refresh() {
    if (!faBookings.isEmpty())
        fetchBookings();
}

void CirculationView::focusInput() {
    txtSearchFor.setFocus();
    txtSearchFor.selectAll();
}

void CirculationView::preferencesApplied() {
    selectPreferredType();
    ColorRowsByStatus(faBookings);
}

std::optional<ViewRequester> CirculationView::currentRequester() const {
    if (!faBookings.hasCurrentRow())
        return {};
    return ViewRequester{faBookings.currentId(), GetSelectedRequester(faBookings)};
}

void CirculationView::selectPreferredType() {
    const int preferred = isCharging() ? gPrefChargeSearch : gPrefDischargeSearch;
    cboSearch.setIndex(preferred >= 0 && preferred < cboSearch.count() ? preferred : 0);
}

void CirculationView::search() {
    focusInput();
    if (txtSearchFor.isBlank())
        return;
    const DeskSearchEntry& entry = deskSearchEntries(m_purpose)[cboSearch.index()];
    m_lastSearch = {{"PURP", m_purpose}, {"STYP", entry.type}, {"STXT", txtSearchFor.trimmed()}};
    if (entry.callNumberType)
        m_lastSearch.add("CNTY", *entry.callNumberType);
    if (fetchBookings() && faBookings.isEmpty())
        showInformation("No matches found.");
}

bool CirculationView::fetchBookings() {
    closeResults();
    mainWindow().setStatus({});
    if (!sendOrReport("DESKFIND", m_lastSearch))
        return false;
    const QList<Message> bookings = gRequest.Rows("BOOKID");
    for (const Message& booking : bookings)
        mainWindow().setProgress(addBookingRow(faBookings, booking, booking.number("PID")),
                                 int(bookings.size()));
    ColorRowsByStatus(faBookings);
    AutoSizeGrid(faBookings);
    if (!faBookings.isEmpty()) {
        fraBookings.show();
        faBookings.setCurrentRow(1);
    }
    return true;
}

void CirculationView::closeResults() {
    faBookings.clearRows();
    fraBookings.hide();
}

void CirculationView::showDetails() {
    for (TreeNode* root : tvwDetails.roots())
        root->removeChildren();
    if (!faBookings.hasCurrentRow())
        return;
    const auto lines = fetchBookingLines(faBookings.currentNumber(), kMainWindowName);
    for (const BookingLine& line : lines.value_or(QList<BookingLine>()))
        tvwDetails.node(kindName(line.kind))
            ->add({}, line.Description)
            ->setSubItems({line.barcode, dateTimeText(line.DueDate), dateTimeText(line.ReturnDate)});
    tvwDetails.expandAll();
}

void CirculationView::afterCommand(BookingGridCommands::Command command, bool succeeded) {
    if (command == BookingGridCommands::Cancel) {
        if (succeeded)
            fetchBookings();
    } else if (succeeded && (isCharging() ? gPrefChargeClear : gPrefDischargeClear)) {
        txtSearchFor.clear();
        closeResults();
    } else {
        showDetails();
    }
    focusInput();
}
