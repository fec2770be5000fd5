#include "monitor/PickUpListView.h"

#include "core/Login.h"
#include "core/MainWindowServices.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "desk/DeskRequests.h"
#include "protocol/ServerTime.h"

namespace {

enum ItemColumn { Confirmation = 1, Enumeration = 9, Chronology = 10, HoldingId = 16, ItemId = 17 };

constexpr int kHoursDigits = 15;

} // namespace

PickUpListView::PickUpListView(ViewNumber view)
    : MonitorView(view), m_listsItems(view == ViewItemPickList),
      fraPeriod(control(indexedName("frame1", m_listsItems),
                        m_listsItems ? "optItemDateRange" : "optEqpDateRange", m_listsItems ? 2 : 1)) {
    Column{fraPeriod, Grow(Row{Grow(faDaemon), ButtonColumn{cmdGetLists, cmdPrintDaemon}})}.attachTo(this);
    keepOwnBackground(faDaemon);
    finishPopup();
    cmdGetLists.onClick(this, &PickUpListView::GetPickUpList);
}

void PickUpListView::shown() {
    fraPeriod.followPreferences();
    followCurrentRow();
}

void PickUpListView::GetPickUpList() {
    const auto period = fraPeriod.checkedPeriod();
    if (!period)
        return;
    const WaitAll wait;
    emptyList();
    offerGenericAssignments(*period);
    fetchList(*period);
}

void PickUpListView::fetchList(const PickUpPeriod& period) {
    m_periodText = period.text;
    fetch(Message{{"CLI", gLocationCode}}
              .append(deskFields())
              .append({{"STIME", toServerText(period.start)},
                       {"ETIME", toServerText(period.end)},
                       {"OI", gOperatorId}}));
}

void PickUpListView::offerGenericAssignments(const PickUpPeriod& period) {
    if (period.hoursAway <= gPrefPickUpHours.toDouble() ||
        !askYesNo("Do you want to make generic assignments for the time period you set?"))
        return;
    const Status status =
        gRequest.Send("GECN", conflictRequest(QString::number(period.hoursAway, 'g', kHoursDigits)));
    // What a round without an answer made shows in the list of the same period once the server answers.
    showAgainOnceAnswered([this, period] {
        const WaitAll wait;
        fetchList(period);
    });
    ShowServerError(status, "GECN", kMainWindowName);
}

QString PickUpListView::cell(const Message& row, const QString& tag) const {
    if (tag != u"UTIME")
        return MonitorView::cell(row, tag);
    const QDateTime start = fromServerText(row.text("UTIME"));
    return start.isValid() ? shortDate(start.date()) + ' ' + mediumTime(start.time()) : QString();
}

void PickUpListView::nothingFetched(Status status) {
    if (status != Status::Ok && status != Status::NothingFound)
        MonitorView::nothingFetched(status);
    else
        showInformation(m_listsItems ? "No items scheduled to be picked up for the time range."
                                     : "No equipment scheduled to be picked up for the time range.");
}

void PickUpListView::completeRows() {
    if (!m_listsItems)
        return;
    for (const int row : faDaemon.rows()) {
        // Any copy of a title has no enumeration until one is assigned.
        if (faDaemon.number(row, ItemId) == 0)
            continue;
        const Message item{{"MI", faDaemon.text(row, HoldingId)}, {"IM", faDaemon.text(row, ItemId)}};
        if (gRequest.Send("GID", item) == Status::Ok) {
            faDaemon.setText(row, Enumeration, gRequest.GetField("EN"));
            faDaemon.setText(row, Chronology, gRequest.GetField("CH"));
        } else {
            showInformation("Failed to retrieve Enumeration and Chronology information for the booking: " +
                            faDaemon.text(row, Confirmation));
        }
    }
}
