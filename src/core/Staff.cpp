#include "core/Staff.h"

#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "platform/Boxes.h"
#include "platform/Grid.h"

namespace {

enum StaffColumn { IdColumn, NameColumn, ActiveColumn, BookingsColumn };

} // namespace

Transaction staffListRead() {
    return {"GETOPS"};
}

void LoadStaffList() {
    const WaitAll wait;
    sendOrShowError(staffListRead().code);
    gStaff.clear();
    for (const Message& row : gRequest.Rows("PID"))
        gStaff.append({row.number("PID"), row.text("PATNM"), row.flag("PSTS"), row.number("BCNT")});
}

void fillStaffGrid(Grid& grid) {
    grid.setColumns(
        {{"ID?", kHiddenColumn}, {"Staff Name", 5000}, {"Active?", 1000}, {"Active Bookings", 1000}});
    for (const StaffRec& member : gStaff)
        grid.addRow({QString::number(member.id), member.name, member.active ? "Y" : "N",
                     QString::number(member.bookingCount)});
}

void WriteSelectedStaffTags(const Grid& grid) {
    for (const int row : grid.selectedRows())
        gRequest.SetField("PID", grid.text(row, IdColumn));
}

bool ConfirmStaffChange(const Grid& grid, StaffChange change) {
    const bool deleting = change == StaffChange::Delete;
    const bool losesBookings = std::ranges::any_of(grid.selectedRows(), [&](int row) {
        return grid.number(row, BookingsColumn) != 0 && (deleting || grid.text(row, ActiveColumn) == u"Y");
    });
    return !losesBookings ||
           askYesNo(QString("Staff selected for %1 currently have bookings assigned to them.  Continue?")
                        .arg(deleting ? "delete" : "deactivation"));
}
