#include "admin/policy/frmItemMatrixSettings.h"

#include "clientlib/ServerRequest.h"

namespace admin {
namespace {

void showStatuses(RecordGrid& list, Tag idTag) {
    for (const Message& status : gRequest.Rows(idTag))
        list.addRecord(status, status.number(idTag));
    list.sortByName();
    list.reveal(1);
}

} // namespace

frmItemMatrixSettings::frmItemMatrixSettings()
    : SettingsDialog({.name = "frmItemMatrixSettings",
                      .title = "Item Matrix Settings",
                      .helpContext = 80,
                      .nameInWarning = "Item Matrix Settings Name",
                      .get = "GetMSItem",
                      .add = "AddMSItem",
                      .update = "UpdMSItem",
                      .getsNewRecord = true}) {
    const Row alerts{Grow(vsfAvailable),
                     Column{Stretch(), cmdSelect, cmdSelectAll, cmdRemove, cmdRemoveAll, Stretch()},
                     Grow(vsfSelected)};
    arrange(vsTab.add({{"Settings", terms}, {"Item Status Alerts", alerts}}), terms.fields());
    addMoves(vsfAvailable, vsfSelected, cmdSelect, cmdSelectAll);
    addMoves(vsfSelected, vsfAvailable, cmdRemove, cmdRemoveAll);
}

void frmItemMatrixSettings::addMoves(RecordGrid& source, RecordGrid& target, Button& moveOne,
                                     Button& moveAll) {
    setBold(moveOne);
    setBold(moveAll);
    moveOne.onClick([&, this] { MoveRow(source.currentRow(), source, target); });
    moveAll.onClick([&, this] {
        while (!source.isEmpty())
            MoveRow(source.rowCount(), source, target);
    });
    source.onDoubleClick([&] { moveOne.click(); });
    source.onRowChange(this, &frmItemMatrixSettings::SetMoveButtons);
}

void frmItemMatrixSettings::showRecord(const Message& record) {
    SettingsDialog::showRecord(record);
    showStatuses(vsfAvailable, "EAST");
    showStatuses(vsfSelected, "SAST");
    SetMoveButtons();
}

void frmItemMatrixSettings::addToRequest(Message& request) const {
    for (const int row : vsfSelected.rows())
        request.add("SAST", vsfSelected.rowId(row));
}

void frmItemMatrixSettings::MoveRow(int row, RecordGrid& source, RecordGrid& target) {
    target.setCurrentRow(target.addRow({source.text(row)}, source.rowId(row)));
    target.sortByName();
    source.removeRow(row);
    SetMoveButtons();
}

void frmItemMatrixSettings::SetMoveButtons() {
    cmdSelect.setEnabled(vsfAvailable.hasCurrentRow());
    cmdSelectAll.setEnabled(!vsfAvailable.isEmpty());
    cmdRemove.setEnabled(vsfSelected.hasCurrentRow());
    cmdRemoveAll.setEnabled(!vsfSelected.isEmpty());
}

} // namespace admin
