#include "monitor/LibraryRoomsView.h"

#include "clientlib/ReplyRows.h"
#include "common/KeepPlace.h"
#include "core/GridLook.h"
#include "core/ServerError.h"
#include "desk/DeskRequests.h"

namespace {

enum ListColumn { ItemCount = 1, EquipmentCount = 2 };
enum PaneColumn { PaneType = 1 };

} // namespace

LibraryRoomsView::LibraryRoomsView() : BookingMonitorView(ViewLibraryRooms) {
    Row{
        Grow(Column{Grow(faDaemon, 2), lblLibRoomsDetail, Grow(faItems)}),
        ButtonColumn{cmdEditDaemon, cmdDaemonItems, Space(), cmdPrintDaemon},
    }
        .attachTo(this);
    mnuPopupScheduler.add({Separator, mnuPopupSchedulerItems});
    finishPopup();

    // The list keeps its size, so that no row moves when the pane opens.
    keepPlaceWhenHidden(lblLibRoomsDetail);
    keepPlaceWhenHidden(faItems);
    faItems.setAccessibleName("Items of the booking");
    faItems.setColumns({{"ID", kHiddenColumn, "EID"},
                        {"Equipment/Item Type", kUnsizedColumn, "ETY"},
                        {"Equipment/Item Number", kUnsizedColumn, "ENO"}});
    showItemsPane(false);

    cmdDaemonItems.onClick(this, &LibraryRoomsView::toggleItems);
    mnuPopupSchedulerItems.onClick(this, &LibraryRoomsView::toggleItems);
}

void LibraryRoomsView::refresh() {
    fetch(deskFields().add("HRS", gPrefRoomHours));
}

void LibraryRoomsView::followCurrentRow() {
    BookingMonitorView::followCurrentRow();
    showItemsPane(false);
    faItems.clearRows();
    const bool hasItems = faDaemon.currentNumber(ItemCount) > 0 || faDaemon.currentNumber(EquipmentCount) > 0;
    enableAll(hasItems, cmdDaemonItems, mnuPopupSchedulerItems);
}

void LibraryRoomsView::toggleItems() {
    const bool opens = faItems.isHidden();
    if (opens)
        listItems();
    showItemsPane(opens);
}

void LibraryRoomsView::listItems() {
    faItems.clearRows();
    gRequest.SetField("BOOKID", currentRecordId());
    if (sendOrShowError("GSC", kMainWindowName))
        for (const Message& row : gRequest.Rows("EID"))
            addReplyRow(faItems, row);
    ApplyMergeCells(faItems, gPrefMergeCells);
    faItems.setColumnTwips(PaneType, toTwips(faDaemon.width() / 2));
}

void LibraryRoomsView::showItemsPane(bool open) {
    showAll(open, lblLibRoomsDetail, faItems);
    cmdDaemonItems.setText(open ? "<< &Items" : "&Items >>");
}
