#include "monitor/RoomSchedulesView.h"

#include "core/FormUtilities.h"
#include "core/MainWindowServices.h"
#include "core/ServerError.h"
#include "desk/DeskRequests.h"

RoomSchedulesView::RoomSchedulesView() : BookingMonitorView(ViewRoomSchedules) {
    Column{
        Row{"Media Center Scheduled Room:", cboMediaSchedRooms, Stretch()},
        Grow(Row{Grow(faDaemon), ButtonColumn{cmdEditDaemon, addCancel(), Space(), cmdPrintDaemon}}),
    }
        .attachTo(this);
    finishPopup();
    cboMediaSchedRooms.setMinimumWidth(fromTwips(6135));
    cboMediaSchedRooms.onChange(this, &RoomSchedulesView::GetRoomSchedule);
}

void RoomSchedulesView::refresh() {
    emptyList();
    listRooms();
    cboMediaSchedRooms.setIndex(cboMediaSchedRooms.count() > 1 ? 1 : 0);
}

void RoomSchedulesView::listRooms() {
    cboMediaSchedRooms.clear();
    cboMediaSchedRooms.add(kNoneText, 0);
    gRequest.SetField("WIZ", 0);
    gRequest.SetField("ADBK", true);
    mainWindow().setStatus(kRequestingData);
    if (!sendOrShowError("GLSRM", kMainWindowName))
        return;

    const Rows rooms = gRequest.Rows("RID");
    for (const Message& room : rooms) {
        const int added = cboMediaSchedRooms.add(room.text("RNM"), room.number("RID"));
        mainWindow().setProgress(added, int(rooms.size()));
    }
}

void RoomSchedulesView::GetRoomSchedule() {
    if (cboMediaSchedRooms.id() == 0)
        emptyList();
    else
        fetch({{"RID", cboMediaSchedRooms.id()}, {"HRS", gPrefRoomHours}});
}
