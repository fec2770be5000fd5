#include "mainwindow/inventory/RecordList.h"

#include "core/GridSorting.h"
#include "core/InventoryDelete.h"
#include "core/NewRecords.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "desk/DeskRequests.h"
#include "platform/EventWatcher.h"

namespace {

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): five rows, whose fields read in this order.
struct ListTraits {
    RecordKind kind;
    const char* popup;
    const bool& viewOnly;
    const bool& mayDelete;
    SortStyle sortStyle = SortStyle::Inventory;
};

/// By InventoryListIndex.
const ListTraits kTraits[] = {
    {KindEquipment, "mnuPopupTools", gEquipViewOnly, gCanDeleteEquipment},
    {KindGroup, "mnuPopupGroup", gEquipViewOnly, gCanDeleteEquipment},
    {KindRoom, "mnuPopupTools", gRoomViewOnly, gCanDeleteRoom},
    {KindMaintenance, "mnuPopupTools", gMaintViewOnly, gCanDeleteMaintenance, SortStyle::Maintenance},
    {KindEquipment, "mnuPopupMember", gEquipViewOnly, gCanDeleteEquipment},
};

/// A right click only names the column to sort by: the popup acts on the row selected before.
void keepRowOnRightClick(Grid& grid) {
    new EventWatcher(*grid.viewport(), &grid, [](QObject&, QEvent& event) {
        return event.type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent&>(event).button() == Qt::RightButton;
    });
}

} // namespace

RecordList::RecordList(Pane& owner, InventoryListIndex list, Action* beforeSort)
    : m_owner(owner), m_list(list), mnuPopup(owner.control(kTraits[list].popup)) {
    mnuPopup.add({mnuNew, mnuEdit, mnuDelete});
    if (beforeSort)
        mnuPopup.add({*beforeSort});
    m_sortMenu = &addSortMenu(mnuPopup.add({Separator}), fa, kTraits[list].sortStyle);
    if (kTraits[list].viewOnly) {
        cmdEditInv.setText("Vie&w");
        mnuEdit.setText("View");
    }
    if (list == ListMembers) { // below the group list's own buttons, so with keys of its own
        cmdNewInv.setText("Ne&w");
        cmdEditInv.setText(kTraits[list].viewOnly ? "V&iew" : "Ed&it");
        cmdDeleteInv.setText("De&lete");
    }

    for (Event<>* command : {&cmdNewInv.onClick, &mnuNew.onClick})
        (*command)([this] { onNew.raise(); });
    for (Event<>* command : {&cmdEditInv.onClick, &mnuEdit.onClick})
        (*command)(this, &RecordList::openCurrent);
    for (Event<>* command : {&cmdDeleteInv.onClick, &mnuDelete.onClick})
        (*command)([this] { onDelete.raise(); });
    fa.onActivate(this, &RecordList::openCurrent);
    fa.onRowChange(this, &RecordList::choose);
    fa.onClick(this, &RecordList::choose);
    fa.onGotFocus([this] {
        if (fa.hasCurrentRow())
            choose();
    });
    fa.onPopup(&mnuPopup, &Menu::popupAt);
    keepRowOnRightClick(fa);

    allowNew(true);
    reset();
}

RecordKind RecordList::kind() const {
    return kTraits[m_list].kind;
}

void RecordList::reset() {
    BuildInventoryFlexArray(fa, m_list);
    awaitChoice();
}

void RecordList::awaitChoice() {
    m_isChosen = false;
    enableCommands();
}

void RecordList::clearHighlight() {
    awaitChoice();
    fa.setHighlight(Grid::Highlight::Never);
}

void RecordList::allowNew(bool allowed) {
    enableAll(allowed && canAddRecord(kind()), cmdNewInv, mnuNew);
}

void RecordList::choose() {
    m_isChosen = true;
    fa.setHighlight(Grid::Highlight::Always);
    enableCommands();
}

void RecordList::enableCommands() {
    const bool hasRecord = selectedId() != 0;
    enableAll(hasRecord, cmdEditInv, mnuEdit);
    enableAll(hasRecord && kTraits[m_list].mayDelete, cmdDeleteInv, mnuDelete);
    m_sortMenu->setEnabled(m_isChosen && !fa.isEmpty());
    onSelection.raise();
}

void RecordList::openCurrent() {
    if (fa.hasCurrentRow())
        OpenEntityWindow(
            kind(), fa.currentNumber(),
            {.context = m_list == ListMembers ? OpenContext::GroupMembers : OpenContext::MainWindow});
}

bool RecordList::deleteSelected() {
    const int id = selectedId();
    if (id == 0)
        return false;
    if (const Status status = hasTypes(kind()) ? VerifyDelete(kind(), id) : Status::Ok;
        status != Status::Ok) {
        ShowServerError(status, "VERDELE", kMainWindowName);
        return false;
    }
    if (!DeleteInventoryRecord(kind(), id, m_list == ListMembers ? kMainWindowName : QString()))
        return false;
    CloseEntityWindow(kind(), id);
    gRecordWindowUsed = true;
    return true;
}
