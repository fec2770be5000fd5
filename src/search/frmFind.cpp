#include "search/frmFind.h"

#include "clientlib/ServerRequest.h"
#include "common/Commands.h"
#include "common/FormWait.h"
#include "common/KeepPlace.h"
#include "core/GridLook.h"
#include "core/GridSorting.h"
#include "core/MainWindowServices.h"
#include "core/Preferences.h"
#include "core/RecordOpener.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "core/Wiring.h"

#include <QLayout>
#include <QScopeGuard>
#include <QScreen>

namespace {

constexpr int kHelpContext = 1106;

constexpr int kWidthTwips = 6630;
constexpr int kCollapsedTwips = 4600;
constexpr int kExpandedTwips = 8310;
constexpr int kMenuBarTwips = 300;
/// The criteria keep their height when the results open below them.
constexpr int kCriteriaTwips = 3240;

struct ModeSetting {
    FindMode mode;
    SearchFor searchFor;
    const char* title = "Search";
};

constexpr ModeSetting kModes[] = {
    {FindMode::FindBookings, SearchFor::Bookings},
    {FindMode::FindEquipment, SearchFor::Equipment},
    {FindMode::FindEquipmentGroups, SearchFor::Groups},
    {FindMode::FindRooms, SearchFor::Rooms},
    {FindMode::FindMaintenance, SearchFor::Maintenance},
    {FindMode::FindPatronForBooking, SearchFor::Patrons, "Find Patron for Booking"},
    {FindMode::FindRoomForBooking, SearchFor::Rooms, "Find Room for Booking"},
    {FindMode::FindStaffForBooking, SearchFor::Patrons, "Find Staff for Booking"},
    {FindMode::FindStaff, SearchFor::Patrons, "Find Staff"},
};

const ModeSetting& settingOf(FindMode mode) {
    return *std::ranges::find(kModes, mode, &ModeSetting::mode);
}

/// The wait state to the end of the scope: of a picker alone, else of every window.
[[nodiscard]] auto waitFor(frmFind& window) {
    window.bPicker ? BeginWaitForm(&window) : BeginWaitAll();
    return qScopeGuard([&window] { window.bPicker ? EndWaitForm(&window) : EndWaitAll(); });
}

/// Raises the window where it would pass the foot of the screen. The top that it had, and the top that it
/// has now, if it moved.
std::optional<std::pair<int, int>> keepAboveFootOfScreen(QWidget& window) {
    const QRect desktop = window.screen()->availableGeometry();
    const int excess = window.frameGeometry().bottom() - desktop.bottom();
    if (excess <= 0)
        return std::nullopt;
    const int top = window.y();
    window.move(window.x(), std::max(desktop.top(), top - excess));
    return std::pair{top, window.y()};
}

} // namespace

frmFind::frmFind(FindMode mode) : Dialog("frmFind", settingOf(mode).title), iPickerMode(mode) {
    setHelpContext(*this, kHelpContext);
    for (const SearchKind& each : searchKinds())
        cboSearchFor.add(each.caption, int(each.searchFor));
    layOut();
    addHandlers();
}

void frmFind::layOut() {
    Column{}.attachTo(fraCloseAbove);
    Column{}.attachTo(fraCloseBelow);
    Column{Grow(faResults), Buttons{cmdOK, fraCloseBelow}}.attachTo(fraResults);
    faResults.setAccessibleName("Search results");
    Column{
        Row{lblLookFor, Grow(cboSearchFor), Space(), lblSearchWhere, Grow(cboSearchWhere)},
        Row{Grow(criteria), Column{cmdFindNow, cmdNewSearch, Stretch(), fraCloseAbove}},
        Grow(fraResults),
    }
        .attachTo(this);
    setStatusBar(sbFind);
    criteria.setMinimumHeight(fromTwips(kCriteriaTwips));
    keepPlaceWhenHidden(lblSearchWhere);
    keepPlaceWhenHidden(cboSearchWhere);

    mnuPopupTools.add({mnuPopupSortAscending, mnuPopupSortDescending, Separator, mnuPopupNewSearch});
    setDefaultButton(cmdFindNow);
    enableAll(!bPicker, lblLookFor, cboSearchFor, lblSearchWhere, cboSearchWhere);
    if (bPicker)
        return setCancelButton(cmdClose);
    setCloseBoxUnloads(true);
    setMenus({mnuFile.add({mnuFileClose}), mnuTools.add({mnuOptions}), mnuHelp.add({mnuHelpAbout})});
}

void frmFind::addHandlers() {
    cboSearchFor.onChange(this, &frmFind::showKind);
    cmdFindNow.onClick(this, &frmFind::findNow);
    criteria.onRecordsChosen([this] {
        if (gPrefAutoFindNow && cmdFindNow.isEnabled())
            findNow();
    });
    for (Event<>* command : {&cmdNewSearch.onClick, &mnuPopupNewSearch.onClick})
        (*command)(this, &frmFind::newSearch);
    for (Event<>* command : {&cmdClose.onClick, &mnuFileClose.onClick})
        (*command)([this] { unload(); });
    mnuOptions.onClick(showOptions);
    mnuHelpAbout.onClick(showAbout);

    for (Event<int>* choosing : {&faResults.onRowChange, &faResults.onClick})
        (*choosing)([this] { cmdOK.setEnabled(faResults.hasCurrentRow()); });
    faResults.onDoubleClick(this, &frmFind::takeCurrentRow);
    cmdOK.onClick(this, &frmFind::takeCurrentRow);
    faResults.onPopup(&mnuPopupTools, &Menu::popupAt);
    mnuPopupSortAscending.onClick([this] { sortResults(Qt::AscendingOrder); });
    mnuPopupSortDescending.onClick([this] { sortResults(Qt::DescendingOrder); });
}

void frmFind::loadEvent() {
    applyGridBackColor(faResults);
    {
        const auto wait = waitFor(*this);
        criteria.load();
    }
    lookFor(iPickerMode);
    if (bPicker)
        criteria.focusPage();
}

void frmFind::lookFor(FindMode mode) {
    load();
    cboSearchFor.selectId(int(settingOf(mode).searchFor));
}

IdNameBean frmFind::choice() const {
    const auto cell = [this](const char* heading) {
        return faResults.currentText(faResults.columnHeaded(heading));
    };
    const bool isRoom = kind().searchFor == SearchFor::Rooms;
    return {faResults.currentNumber(),
            isRoom ? QStringList{cell("Room Name"), cell("ID"), cell("Number")}.join(" - ")
                   : cell("Patron Name")};
}

void frmFind::showKind() {
    criteria.showKind(cboSearchFor.index());
    cboSearchWhere.clear();
    for (const SearchScope* scope : searchScopes(kind().searchFor))
        cboSearchWhere.add(scope->caption);
    cboSearchWhere.setIndex(0);
    showAll(cboSearchWhere.count() > 1, lblSearchWhere, cboSearchWhere);
    cmdFindNow.setEnabled(bPicker || *kind().right);
    newSearch();
}

void frmFind::newSearch() {
    if (fraResults.isAncestorOf(focusWidget()))
        criteria.focusPage();
    faResults.clearRows();
    cmdOK.setEnabled(false);
    setExpanded(false);
    setStatus({});
    criteria.reset();
}

void frmFind::findNow() {
    const Reply found = sendSearch();
    const int count = found.fields.number("SRCHCNT");
    if (!found.ok()) {
        showCritical(searchFailureText(found.status));
        setStatus("Search failed!");
    } else if (count < 1) {
        setStatus("No Records Found");
        showWarning("No matches found.");
    } else {
        showResults(found, count);
    }
}

Reply frmFind::sendSearch() {
    finishTypingInFocus();
    const auto wait = waitFor(*this);
    faResults.clearRows();
    enableAll(false, cmdOK, mnuPopupSortAscending, mnuPopupSortDescending);
    m_scope = searchScopes(kind().searchFor)[cboSearchWhere.index()];
    criteria.writeCriteria();
    setStatus("Searching...");
    gRequest.Send(
        "FIND",
        {{"SRCHFOR", m_scope->searchFor}, {"SRCHLOC", m_scope->searchIn}, {"SRCHOP", criteria.joint()}});
    return gRequest.reply();
}

void frmFind::showResults(const Reply& found, int count) {
    const auto wait = waitFor(*this);
    setStatus(progressText(0, count));
    FormatSearchResultsGrid(faResults, m_scope->columns, found, [this](int done, int total) {
        sbFind.setProgress(1, progressText(done, total));
    });
    setStatus(progressText(faResults.rowCount(), faResults.rowCount()));
    setExpanded(true);
    enableAll(true, mnuPopupSortAscending, mnuPopupSortDescending);
}

void frmFind::setExpanded(bool expanded) {
    Pane& place = expanded ? fraCloseBelow : fraCloseAbove;
    if (cmdClose.parentWidget() == &place)
        return;
    place.layout()->addWidget(&cmdClose);
    cmdClose.show();
    fraResults.setVisible(expanded);
    orderTabs(*this);

    const int height = (expanded ? kExpandedTwips : kCollapsedTwips) - (bPicker ? kMenuBarTwips : 0);
    setStartSize({fromTwips(kWidthTwips), fromTwips(height)});
    if (!isVisible())
        return;
    // A window that rose for its results goes back down with them, unless the operator has moved it since.
    const auto raisedFrom = std::exchange(m_raisedFrom, std::nullopt);
    if (expanded)
        m_raisedFrom = keepAboveFootOfScreen(*this);
    else if (raisedFrom && y() == raisedFrom->second)
        move(x(), raisedFrom->first);
}

void frmFind::sortResults(Qt::SortOrder order) {
    moveAndSort(faResults, faResults.popupColumn(), order, SortStyle::SearchResults);
    // Another record has come to the top: the operator chooses again.
    cmdOK.setEnabled(false);
}

void frmFind::takeCurrentRow() {
    if (bPicker)
        return accept();
    const WaitAll wait;
    if (m_scope->opens)
        OpenEntityWindow(*m_scope->opens, faResults.currentNumber());
    else
        ShowPatronCounters(faResults.currentNumber());
}
