#include "records/TypedRecordWindow.h"

#include "core/AssignedNumbers.h"
#include "core/Categories.h"
#include "core/InventoryDelete.h"
#include "core/InventoryView.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "protocol/InventoryCodes.h"
#include "records/RecordGrids.h"
#include "records/frmStatus.h"

TypedRecordWindow::TypedRecordWindow(const Description& description) : InventoryWindow(description) {
    cmdNumber.setAccessibleName("Assigned Numbers");
    setToolTipIfWanted(cmdSaveDetails, "Save the information on this tab.");
    watch(cboType, txtNumber);

    cmdNumber.onClick(this, &TypedRecordWindow::showNumbers);
    txtNumber.onKey(Qt::Key_F4, [this] {
        if (!txtNumber.isReadOnly())
            showNumbers();
    });
    txtSTS_TYPE.onButton(this, &TypedRecordWindow::editStatuses);
    txtSTS_TYPE.onKey(Qt::Key_F4, [this] {
        if (m_record.state != ShownRecord::New)
            txtSTS_TYPE.pressButton();
    });
}

void TypedRecordWindow::loadEvent() {
    InventoryWindow::loadEvent();
    if (!opening().forPrinting)
        refreshAssignedNumbers(m_record.kind);
}

void TypedRecordWindow::fillLists() {
    for (const Category& type : categoriesOf(m_record.kind))
        cboType.add(type.name, type.id);
}

void TypedRecordWindow::presetType(int fallbackIndex) {
    if (opening().type.name.isEmpty() || opening().context == OpenContext::GroupMembers)
        cboType.setIndex(std::min(fallbackIndex, cboType.count() - 1));
    else
        cboType.selectText(opening().type.name);
}

void TypedRecordWindow::presetNew() {
    showStartingStatus();
}

void TypedRecordWindow::showStartingStatus() {
    txtSTS_TYPE.setText(isRoom() ? kStatusAvailable : kStatusNotCharged);
}

void TypedRecordWindow::showRecord(const Reply& record) {
    m_storedType = opening().type;
    // The type may have been made since the log-in.
    if (m_storedType.id != 0 && !cboType.selectId(m_storedType.id))
        cboType.setIndex(cboType.add(m_storedType.name, m_storedType.id));
    txtNumber.setText(isSaved() ? record.fields.text(isRoom() ? "RNO" : "ENO") : m_storedType.name.toUpper());
    txtSTS_TYPE.setText(record.fields.text("STY"));
}

bool TypedRecordWindow::afterSave(const Message&, ShownRecord::State before) {
    if (before == ShownRecord::Copy)
        showStartingStatus();

    const RecordKind kind = m_record.kind;
    const RecordType type{cboType.id(), cboType.text()};
    const bool typeChanged = type.id != std::exchange(m_storedType, type).id;
    gOpenType[kind] = type;
    if (refreshesMainWindow()) {
        if (typeChanged)
            LoadCategories(kind);
        else if (before == ShownRecord::Copy)
            AdjustCategoryCount(kind, type.id, CountChange::Up);
        gRecordWindowUsed = true;
        BuildMainTrees(kind);
        RefreshMainList(kind, type);
    }
    refreshAssignedNumbers(kind);
    return true;
}

void TypedRecordWindow::SetFormSecurity() {
    InventoryWindow::SetFormSecurity();
    const bool editable = m_record.isEditable();
    cboType.setLocked(!editable);
    txtNumber.setReadOnly(!editable);
    cmdNumber.setEnabled(editable || m_record.kind == KindGroup);
    txtSTS_TYPE.enableButton(m_record.state == ShownRecord::New ? isRoom() : m_record.mayUpdate());
}

void TypedRecordWindow::showNumbers() {
    if (cboType.id() != 0)
        ShowAssignedNumbers(m_record.kind, cboType.id());
}

void TypedRecordWindow::editStatuses() {
    frmStatus dialog(m_record);
    dialog.showModal();
    if (const std::optional<QString> status = dialog.pickedStatus())
        txtSTS_TYPE.setText(*status);
    SetFormSecurity();
    if (dialog.statusChanged())
        save();
}

void TypedRecordWindow::deleteRecord() {
    const WaitAll wait;
    const RecordKind kind = m_record.kind;
    if (const Status status = VerifyDelete(kind, recordId()); status != Status::Ok) {
        ShowServerError(status, "VERDELE", objectName());
        return;
    }
    const bool deleted = DeleteInventoryRecord(kind, recordId());
    if (InventoryView* view = loadedInventoryView(kind))
        view->hideMembers();
    if (!deleted)
        return;

    gRecordWindowUsed = true;
    // A record that was made from a room's or a group's window has never been counted.
    LoadCategories(kind);
    BuildMainTrees(kind);
    refreshAssignedNumbers(kind);
    discard();
}

bool TypedRecordWindow::mayClose() {
    InventoryWindow::mayClose();
    if (notes.isChanged()) {
        offerToSave(QStringLiteral("Note changes will be lost!  Do you wish to SAVE %1 note before exiting?")
                        .arg(isRoom() ? "this" : "the"),
                    [this] { return notes.save(); });
    }
    return true;
}

void TypedRecordWindow::unloadEvent() {
    if (InventoryView* view = opening().forPrinting ? nullptr : loadedInventoryView(m_record.kind))
        view->clearHighlight();
}
