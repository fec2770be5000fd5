#include "records/frmMaintDetails.h"

#include "clientlib/ServerRequest.h"
#include "core/GridLook.h"
#include "core/ServerError.h"
#include "records/RecordHelp.h"

namespace {

constexpr int kNameColumn = 1;

} // namespace

frmMaintDetails::frmMaintDetails(RecordKind kind, Detail preset)
    : Dialog("frmMaintDetails", kind == KindRoom ? "Room Detail Types" : "Maintenance Types"), m_kind(kind),
      m_preset(std::move(preset)) {
    setTitleButtons({});
    Column{Grow{fa}, lblDetails, txtDetails, Buttons{cmdOK, cmdCancel}}.attachTo(this);
    setHelpContext(*this, kind == KindRoom ? HelpRoomDetails : HelpMaintenance);
    fa.setAccessibleName(windowTitle());
    setStartSize({340, 340});
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    lblDetails.setBuddy(&txtDetails);
    fa.setHeadingVisible(false);
    applyGridBackColor(fa);

    fa.onRowChange(this, &frmMaintDetails::markCurrentRow);
    fa.onClick(this, &frmMaintDetails::markCurrentRow);
    txtDetails.onChange([this] { cmdOK.setEnabled(fa.hasCurrentRow()); });
    cmdOK.onClick(this, &frmMaintDetails::accept);
}

void frmMaintDetails::loadEvent() {
    const bool ofRooms = m_kind == KindRoom;
    const Tag idTag = ofRooms ? "RDI" : "MTI";
    if (sendOrShowError(ofRooms ? "GETRDTLTY" : "GETMDTY", objectName()))
        for (const Message& type : gRequest.Rows(idTag))
            fa.addRow({type.text(idTag), type.text(ofRooms ? "RDTY" : "MTY")});

    fa.setCurrentRow(fa.findRow(kNameColumn, m_preset.typeName));
    if (fa.hasCurrentRow())
        txtDetails.setText(m_preset.text);
    cmdOK.setEnabled(false);
}

Detail frmMaintDetails::detail() const {
    return {fa.currentNumber(), fa.currentText(kNameColumn), txtDetails.text()};
}

void frmMaintDetails::markCurrentRow() {
    for (const int row : fa.rows())
        fa.setRowBold(row, row == fa.currentRow());
    cmdOK.setEnabled(fa.hasCurrentRow());
}
