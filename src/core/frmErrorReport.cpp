#include "core/frmErrorReport.h"

#include "clientlib/ServerRequest.h"
#include "core/RefusalReport.h"
#include "core/WaitState.h"
#include "core/frmError.h"

namespace {

constexpr int kWidthTwips = 8340;
constexpr int kLinesHeightTwips = 2115;
constexpr int kOneGridHeightTwips = 2490;
constexpr int kTwoGridsHeightTwips = 4020;

void fill(Grid& grid, const GridColumns& columns, const QList<QStringList>& rows) {
    grid.setColumns(columns);
    for (const QStringList& row : rows)
        grid.addRow(row);
    grid.fitColumns();
}

/// The window's width at which the grid shows every reason whole.
int twipsFor(const Grid& grid) {
    constexpr int kMarginTwips = 660;
    int twips = kMarginTwips;
    for (const int column : grid.shownColumns())
        twips += grid.columnTwips(column);
    return std::max(twips, kWidthTwips);
}

} // namespace

frmErrorReport::frmErrorReport(ReportType type)
    : Dialog("frmErrorReport", "Error Report"), iReportType(type) {
    Column{faErrors, lblGeneric, faErrorsGeneric, lblSpecific, faErrorsSpecific, Buttons{cmdOK}}.attachTo(
        this);
    faErrors.setAccessibleName("Errors");
    faErrorsGeneric.setAccessibleName("Errors of generic requests");
    faErrorsSpecific.setAccessibleName("Errors of specific requests");
    setTitleButtons({});
    setHelpContext(*this, kRefusalsHelp);
    cmdOK.onClick(this, &frmErrorReport::accept);
}

void frmErrorReport::loadEvent() {
    EndWaitAll();
    const Reply& reply = gRequest.reply();
    switch (iReportType) {
    case ReportBookingNotCharged: showLines("Booking Not Charged", chargeFailureLines(reply)); break;
    case ReportCalendarConflict: showLines("Booking Calendar Conflict", calendarConflictLines(reply)); break;
    case ReportMediaUnavailable:
        lblGeneric.setText("Generic Media Items:");
        lblSpecific.setText("Specific Media Items:");
        showUnavailable("Media Items Unavailable for Booking", unavailableMedia(reply));
        break;
    case ReportEquipmentUnavailable:
        lblGeneric.setText("Generic Equipment Conflicts:");
        lblSpecific.setText("Specific Equipment:");
        showUnavailable("Equipment Unavailable for Booking", unavailableEquipment(reply));
        break;
    }
    cmdOK.setFocus();
    centerOn(nullptr);
}

void frmErrorReport::showLines(const QString& title, const QStringList& lines) {
    setWindowTitle(title);
    showAll(false, lblGeneric, faErrorsGeneric, lblSpecific, faErrorsSpecific);
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << QStringList{line};
    faErrors.setHeadingVisible(false);
    fill(faErrors, {{"Error"}}, rows);
    setStartSize(fromTwips(twipsFor(faErrors), kLinesHeightTwips));
}

void frmErrorReport::showUnavailable(const QString& title, const Unavailable& report) {
    setWindowTitle(title);
    const GridColumns common{{"Error"}, {"Start Date"}, {"Start Time"}, {"End Date"}, {"End Time"}};
    fill(faErrorsGeneric, common + GridColumns{{"Number Available"}, {"Number Booked"}}, report.generic);
    fill(faErrorsSpecific, common + GridColumns{{"Conflicting Booking Number"}}, report.specific);

    faErrors.hide();
    showAll(!report.generic.isEmpty(), lblGeneric, faErrorsGeneric);
    showAll(!report.specific.isEmpty(), lblSpecific, faErrorsSpecific);
    const bool both = !report.generic.isEmpty() && !report.specific.isEmpty();
    setStartSize(fromTwips(std::max(twipsFor(faErrorsGeneric), twipsFor(faErrorsSpecific)),
                           both ? kTwoGridsHeightTwips : kOneGridHeightTwips));
}
