// The commands of the main window's menus and toolbar.

#include "core/DaemonTimer.h"
#include "core/Login.h"
#include "core/NewRecords.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "core/RecordOpener.h"
#include "core/View.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "core/frmDaemonUpdate.h"
#include "mainwindow/ListBars.h"
#include "mainwindow/frmMain.h"
#include "platform/Application.h"
#include "platform/PrintJob.h"

namespace {

/// The kind of inventory that the view lists, if it is such a view.
std::optional<RecordKind> inventoryKind(std::optional<ViewNumber> view) {
    return view && viewEntry(*view).group == ViewGroup::Inventory ? viewEntry(*view).record : std::nullopt;
}

SearchArea searchAreaOf(RecordKind kind) {
    switch (kind) {
    case KindEquipment: return SearchArea::Equipment;
    case KindGroup: return SearchArea::Groups;
    case KindRoom: return SearchArea::Rooms;
    case KindMaintenance: return SearchArea::Maintenance;
    default: return SearchArea::Bookings;
    }
}

void askTaggedWindowsToClose() {
    // Closing one window may close others.
    const QList<Form*> loaded = Form::loaded();
    for (const QPointer<Form>& window : QList<QPointer<Form>>(loaded.begin(), loaded.end())) {
        if (window && window->isLoaded() && !window->tag.isEmpty()) {
            window->setWindowState(Qt::WindowNoState);
            window->unload();
        }
    }
}

} // namespace

void frmMain::handleCommands() {
    const auto runs = [this](Action& item, MainCommand command) {
        item.onClick([=, this] { run(command); });
    };
    runs(m_menus.mnuFilePrintDetail, MainCommand::PrintDetail);
    runs(m_menus.mnuFilePrintDetailAll, MainCommand::PrintDetailAll);
    runs(m_menus.mnuFilePrintListing, MainCommand::PrintListing);
    runs(m_menus.mnuToolsSearch, MainCommand::Search);

    m_menus.onNew(this, &frmMain::newByView);
    m_menus.mnuFileGetRequests.onClick(this, &frmMain::getRequests);
    m_menus.mnuFileLogoff.onClick(this, &frmMain::logOff);
    m_menus.mnuFileExit.onClick([this] {
        if (prepareToQuit())
            Abort();
    });
    m_menus.mnuView.onOpen(this, &frmMain::openViewMenu);
    m_menus.mnuViewMergeCells.onClick([this] { setMergeCells(!m_menus.mnuViewMergeCells.isChecked()); });
    m_menus.mnuViewPatronNotes.onClick(this, &frmMain::showRequesterNotes);
    m_menus.mnuToolsOptions.onClick(this, &frmMain::editOptions);
    m_menus.mnuModeStandard.onClick([this] { switchMode(ModeStandard); });
    m_menus.mnuModeDaemon.onClick([this] { switchMode(ModeDaemon); });
}

void frmMain::run(MainCommand command) {
    const View* view = fraViews.current();
    if (!view)
        return;
    switch (command) {
    case MainCommand::Search: return search();
    case MainCommand::PrintDetail: return printDetails({view->currentRecordId()});
    case MainCommand::PrintDetailAll: return printDetails(view->recordIds());
    case MainCommand::PrintListing: return printListing();
    }
}

void frmMain::newByView() {
    if (const auto kind = inventoryKind(currentView()))
        return openNewInventoryRecord(*kind);
    switch (gPrefNewBooking) {
    case NewBookingStyle::Popup: return m_menus.mnuPopupNewBooking.popup();
    case NewBookingStyle::FreeForm: return OpenNewBookingWindow();
    case NewBookingStyle::Wizard: return OpenBookingWizard();
    case NewBookingStyle::PickUp: return OpenNewPickupBooking();
    }
}

void frmMain::search() {
    const QString group = albStandard.currentGroup();
    const auto kind = inventoryKind(currentView());
    if (group == groupCaption(ViewGroup::Schedule) || group == kBookingsGroup)
        showSearchWindow(SearchArea::Bookings);
    else if (group == groupCaption(ViewGroup::Inventory) && kind)
        showSearchWindow(searchAreaOf(*kind));
    else
        showSearchWindow();
}

void frmMain::editOptions() {
    const bool merged = gPrefMergeCells;
    showOptions();
    if (gPrefMergeCells != merged)
        setMergeCells(gPrefMergeCells);
    if (currentView() == ViewDay)
        RefreshDayView();
}

void frmMain::openViewMenu() {
    setStatus({});
    const auto requester =
        currentView() == ViewCharge ? fraViews.current()->currentRequester() : std::nullopt;
    m_menus.mnuViewPatronNotes.setEnabled(gCanViewPatron && requester && requester->patronId > 0);
}

void frmMain::showRequesterNotes() {
    if (const auto requester = fraViews.current()->currentRequester())
        showPatronNotes(requester->patronId, requester->name);
}

void frmMain::printDetails(const QList<int>& ids) {
    const auto kind = viewEntry(*currentView()).record;
    const PrintBatch batch;
    for (const int id : ids)
        if (kind && id != kNewRecord && !batch.hasFailed())
            printRecord(*kind, id);
}

void frmMain::printListing() {
    const WaitAll wait;
    fraViews.current()->printListing();
    showModeless();
}

void frmMain::refreshMonitor() {
    const WaitAll wait;
    StatusBar1.setText(LocationPanel, "Schedule Monitor Updating...");
    if (currentView() && isMonitorList(*currentView()))
        fraViews.current()->refresh();
    SetDaemonTimer(gMode == ModeDaemon);
    StatusBar1.setText(LocationPanel, gLocationName);
}

void frmMain::getRequests() {
    const WaitAll wait;
    frmDaemonUpdate notice;
    notice.showModeless();
    drawShownWindows();
    refreshMonitor();
    notice.unload();
}

void frmMain::logOff() {
    setStatus("Logoff...");
    if (!closeOtherWindows("Could not log off."))
        return;
    reset();
    Login();
}

bool frmMain::prepareToQuit() {
    return closeOtherWindows("Unable to quit application.");
}

bool frmMain::closeOtherWindows(const QString& refusal) {
    askTaggedWindowsToClose();
    if (gWiring.closeSearch)
        gWiring.closeSearch();
    if (Form::loaded().size() <= 1)
        return true;

    QString message = refusal + "  Please resolve any issues with open Media Scheduling windows.\n";
    for (const Form* window : Form::loaded())
        message += '\n' + window->windowTitle();
    EndWaitAll();
    showInformation(message);
    return false;
}
