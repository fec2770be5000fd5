#include "monitor/MonitorView.h"

#include "booking/BookingList.h"
#include "clientlib/ServerRequest.h"
#include "core/GridLook.h"
#include "core/MainWindowServices.h"
#include "core/RecordOpener.h"
#include "core/ServerError.h"
#include "desk/DeskRequests.h"
#include "printing/ListPrints.h"

MonitorView::MonitorView(ViewNumber view) : m_list(monitorListOf(view)) {
    setHelpContext(*this, m_list.help);
    addPrintButton(cmdPrintDaemon);
    faDaemon.setAccessibleName("Schedule monitor list");
    faDaemon.onRowChange(this, &MonitorView::followCurrentRow);
    faDaemon.onPopup(&mnuPopupScheduler, &Menu::popupAt);
}

void MonitorView::finishPopup() {
    m_sortMenu = &addSortMenu(mnuPopupScheduler.add({Separator}), faDaemon, m_list.sortStyle);
    m_printMenu = &addPrintMenu(mnuPopupScheduler.add({Separator}));
}

void MonitorView::printListing() {
    PrintScheduleList(m_list.view, faDaemon, printSubject());
}

void MonitorView::emptyList() {
    mainWindow().setStatus({});
    faDaemon.clearRows();
    followCurrentRow();
}

void MonitorView::fetch(const Message& request) {
    emptyList();
    mainWindow().setStatus(kRequestingData);
    const Status status = gRequest.Send(m_list.code, request);
    showAgainOnceAnswered([this] { refresh(); });
    if (const Rows rows = gRequest.Rows(m_list.rowTag); status == Status::Ok && !rows.isEmpty())
        fill(rows);
    else
        nothingFetched(status);
    mainWindow().setStatus(progressText(faDaemon.rowCount(), faDaemon.rowCount()));
    arrange();
    followCurrentRow();
}

void MonitorView::showAgainOnceAnswered(std::function<void()> show) {
    gRequest.whenSettled(gRequest.lastUnanswered(),
                         [view = QPointer<MonitorView>(this), show = std::move(show)](const Settlement&) {
                             if (view && view->isVisible())
                                 show();
                         });
}

void MonitorView::fill(const Rows& rows) {
    const int count = int(rows.size());
    if (!m_list.countsEachRow)
        mainWindow().setStatus(progressText(0, count));
    for (const Message& row : rows) {
        const int added = faDaemon.addTaggedRow([&](const QString& tag) { return cell(row, tag); });
        if (m_list.countsEachRow)
            mainWindow().setProgress(added, count);
    }
    playSoundEvent(m_list.sound);
    completeRows();
}

void MonitorView::arrange() {
    AutoSizeGrid(faDaemon);
    QList<int> keys;
    for (const QString& heading : m_list.order)
        keys << faDaemon.columnHeaded(heading);
    faDaemon.sort(keys);
    ApplyMergeCells(faDaemon, gPrefMergeCells);
}

QString MonitorView::cell(const Message& row, const QString& tag) const {
    return tag == u"REQ" ? requesterCell(row.text("PATNM")) : bookingCell(row, tag);
}

void MonitorView::nothingFetched(Status status) {
    ShowServerError(status, m_list.code, kMainWindowName);
}

void MonitorView::followCurrentRow() {
    enableAll(!faDaemon.isEmpty(), *m_sortMenu, *m_printMenu);
    offerPrints(prints());
}

BookingMonitorView::BookingMonitorView(ViewNumber view) : MonitorView(view) {
    mnuPopupScheduler.add({mnuPopupSchedulerEdit});
    mnuPopupSchedulerEdit.onClick(this, &BookingMonitorView::edit);
    cmdEditDaemon.onClick(this, &BookingMonitorView::edit);
    faDaemon.onActivate(this, &BookingMonitorView::edit);
}

Button& BookingMonitorView::addCancel() {
    Action& item = control("mnuPopupSchedulerCancel", "Cancel");
    Button& button = control(indexedName("cmdDCancel", m_list.index), "&Cancel");
    enableAll(false, item, button);
    mnuPopupScheduler.add({item});
    mnuPopupScheduler.onOpen([this, &item] { item.setVisible(faDaemon.hasCurrentRow()); });
    return button;
}

void BookingMonitorView::followCurrentRow() {
    MonitorView::followCurrentRow();
    enableAll(faDaemon.hasCurrentRow(), cmdEditDaemon, mnuPopupSchedulerEdit);
}

PrintOffer BookingMonitorView::prints() const {
    const bool hasRows = !faDaemon.isEmpty();
    return {.detail = faDaemon.hasCurrentRow(), .detailAll = hasRows, .listing = hasRows};
}

void BookingMonitorView::edit() {
    OpenEntityWindow(KindBooking, currentRecordId());
}
