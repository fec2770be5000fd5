#include "admin/policy/frmPolicyCalendar.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "protocol/PolicyCalendars.h"

namespace admin {
namespace {

constexpr int kListTwips = 6300;
constexpr int kRowsShown = 7;
constexpr int kRowsAboveAssigned = 4;

bool confirmRemoval(const CalendarPurpose& purpose) {
    return askYesNo("Removing this calendar does not change future bookings that have already been made.\n"
                    "Please review your schedule in the Media Scheduling module.\n\nContinue?",
                    BoxIcon::Warning, QStringLiteral("Remove %1 Calendar").arg(purpose.caption));
}

} // namespace

frmPolicyCalendar::frmPolicyCalendar() : GroupDialog("frmPolicyCalendar", "Calendar Settings", 75) {
    const GridColumns columns{{.heading = "Calendar Name", .stretch = true, .check = CheckBy::DoubleClick},
                              {.heading = "Start Date"},
                              {.heading = "End Date"}};
    for (const CalendarPurpose& purpose : kCalendarPurposes) {
        const int tab = tabMatrix.count();
        auto& grid = makeControl<RecordGrid>(this, indexedName("vsf", tab), columns, kRowsShown);
        grid.onCheckRequest([this, tab](int row) { ToggleCalendar(tab, row); });
        tabMatrix.add({{purpose.caption, grid}});
        m_pages.push_back({.grid = &grid});
    }
    Column{groupNameLine("Group Name:"), tabMatrix, Buttons{cmdClose}}.attachTo(this);
    tabMatrix.setMinimumWidth(fromTwips(kListTwips));
    setDefaultButton(cmdClose);
}

void frmPolicyCalendar::loadGroup() {
    if (!readList("LstCal", {{"CID", 0}, {"ID", GroupID}}))
        return;
    const Rows calendars = gRequest.Rows("ID");
    for (int tab = 0; tab < tabMatrix.count(); ++tab) {
        for (const Message& calendar : calendars) {
            const QString start = calendar.text("SD");
            const QString end = calendar.text("ED");
            m_pages[tab].calendars.add(start, end);
            vsf(tab).addRow(
                {calendar.text("Nm"), ClientUtility::FormatDate(start), ClientUtility::FormatDate(end)},
                calendar.number("ID"));
        }
        vsf(tab).fitColumns();
    }
    readGroup();
    // As in the group's other dialogs, the keys act on the list at once.
    vsf(0).setFocus();
}

bool frmPolicyCalendar::readGroup() {
    // A purpose whose calendars cannot be read keeps its ticks, and is told once.
    for (int tab = 0; tab < tabMatrix.count(); ++tab)
        if (!showAssigned(tab))
            return false;
    return true;
}

bool frmPolicyCalendar::showAssigned(int tab) {
    RecordGrid& grid = vsf(tab);
    if (!readList(kCalendarPurposes[tab].list, {{"ID", GroupID}}))
        return false;
    for (const int row : grid.rows())
        setAssigned(tab, row, false);
    for (const Message& calendar : gRequest.Rows("ID")) {
        if (const int row = grid.findRowWithData(calendar.number("ID"))) {
            setAssigned(tab, row, true);
            if (!grid.hasCurrentRow())
                grid.reveal(row, kRowsAboveAssigned);
        }
    }
    return true;
}

void frmPolicyCalendar::ToggleCalendar(int tab, int row) {
    const CalendarPurpose& purpose = kCalendarPurposes[tab];
    vsf(tab).setCurrentRow(row);
    const bool assign = !vsf(tab).isChecked(row);
    if (assign ? !m_pages[tab].calendars.ValidateCalendar(row - 1) : !confirmRemoval(purpose))
        return;
    const Message request{{"PI", GroupID}, {"CI", vsf(tab).rowId(row)}};
    if (const Status status = sendInWait(*this, assign ? purpose.assign : purpose.remove, request);
        status == Status::Ok)
        setAssigned(tab, row, assign);
    else
        tellFailure(status);
}

void frmPolicyCalendar::setAssigned(int tab, int row, bool assigned) {
    vsf(tab).setChecked(row, assigned);
    m_pages[tab].calendars.setAssigned(row - 1, assigned);
}

} // namespace admin
