#include "equipment/EquipmentWindow.h"

#include "core/Login.h"
#include "records/RecordGrids.h"
#include "records/frmBarcodes.h"

EquipmentWindow::EquipmentWindow(const Description& description) : TypedRecordWindow(description) {
    setToolTipIfWanted(txtBARCODE_NO, "Select the active barcode.");
    setToolTipIfWanted(place.cboROOM_NAME, "The room where the equipment is regularly stored.");
    watch(txtBARCODE_NO, place);
    txtBARCODE_NO.onButton(this, &EquipmentWindow::editBarcodes);
}

void EquipmentWindow::showAmount(MoneyEdit& field, const QString& amount) {
    field.setMinorUnits(parseMoney(amount).value_or(0));
}

void EquipmentWindow::presetNew() {
    TypedRecordWindow::presetNew();
    presetType(1);
    const qsizetype leastLocations = opening().context == OpenContext::GroupMembers ? 2 : 1;
    if (opening().locationId != 0)
        place.showPlace(opening().locationId, opening().roomId);
    else if (gAllLocations.size() >= leastLocations)
        place.showPlace(gAllLocations.first().id, 0);
}

void EquipmentWindow::showRecord(const Reply& record) {
    TypedRecordWindow::showRecord(record);
    const Message& fields = record.fields;
    showAmount(txtEQUIP_VALUER, fields.text("EQVR"));
    showStoredPlace(fields);
    if (isSaved())
        txtBARCODE_NO.setText(fields.text("BNO"));
}

void EquipmentWindow::showStoredPlace(const Message& record) {
    place.txtTEMP_ROOM_NAME.setText(record.text("TRNM"));
    place.showPlace(record.number("LOC"), record.number("RID"));
    if (isSaved())
        place.probe(record.number("RID"));
}

bool EquipmentWindow::beforeSave() {
    if (!isSaved() || place.isMoving())
        return place.prepareMove();

    // A room's or a group's window may have moved it meanwhile, and this save must not bring it back.
    const std::optional<Reply> stored = readStored();
    if (stored && stored->fields.number("RID") != place.cboROOM_NAME.id())
        showStoredPlace(stored->fields);
    return stored.has_value();
}

void EquipmentWindow::addLeadingFields(Message& request) const {
    if (!isSaved())
        request.add("BNO", txtBARCODE_NO.text());
    request.append({{"ETI", cboType.id()}, {"ETY", cboType.text()}, {"ENO", txtNumber.text()}});
}

bool EquipmentWindow::afterSave(const Message& reply, ShownRecord::State before) {
    TypedRecordWindow::afterSave(reply, before);
    place.saved();
    return true;
}

void EquipmentWindow::SetFormSecurity() {
    TypedRecordWindow::SetFormSecurity();
    txtBARCODE_NO.setReadOnly(isSaved() || !m_record.isEditable());
    txtBARCODE_NO.enableButton(m_record.mayChange());
    place.updateCommands();
}

void EquipmentWindow::editBarcodes() {
    frmBarcodes dialog(recordId());
    dialog.showModal();
    showStored([&] { txtBARCODE_NO.setText(dialog.pickedBarcode()); });
    if (!dialog.barcodesChanged())
        return;
    if (!txtBARCODE_NO.isBlank())
        save();
    // The barcodes are stored by the dialog itself, so whoever lists them reads them again even when the
    // record was not saved, as when the barcode shown was removed.
    barcodesStored();
}
