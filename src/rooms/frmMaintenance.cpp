#include "rooms/frmMaintenance.h"

#include "clientlib/ClientUtility.h"
#include "core/InventoryDelete.h"
#include "core/InventoryView.h"
#include "core/Login.h"
#include "core/Privileges.h"
#include "core/WaitState.h"
#include "printing/InventoryPrints.h"
#include "protocol/InventoryCodes.h"
#include "protocol/ServerTime.h"
#include "records/MaintainedPiece.h"
#include "records/RecordHelp.h"
#include "records/frmBarcodes.h"

#include <QScopedValueRollback>

namespace {

/// An empty date counts as earlier than any other.
void keepNotBefore(DateEdit& edit, QDate earliest) {
    if (earliest.isValid() && (!edit.hasDate() || edit.date() < earliest))
        edit.setDate(earliest);
}

} // namespace

frmMaintenance::frmMaintenance()
    : InventoryWindow({KindMaintenance, "Maintenance", "Maintenance", "ENO", "GETMDTL", "NEWEMAINTD",
                       "UPDEMAINTD", SearchArea::Maintenance, OpenContext::NextMaintenance}) {
    const Column detailsPage{
        Fields{
            {"Equipment Type:", txtEQUIP_TYPE, lblMAINT_DATEIN, dtMAINT_DATEIN},
            {"Number:", txtEQUIP_NO, "Date Out:", dtMAINT_DATEOUT},
            {"Barcode:", txtBARCODE_NO, "Next Maintenance:", dtEQUIP_NXT_MAINT},
            {{}, chkIN_MAINT, {}, {}},
        },
        Grow{Group{"Details", details}, 3},
        Grow{Group{"Notes", txtMEDIA_NOTE}, 2},
        Buttons{cmdSaveDetails},
    };
    setPages({{"&Details", detailsPage, HelpMaintenance}, {"&Properties", properties, HelpMaintenance}});
    setBold(lblMAINT_DATEIN);

    watch(dtMAINT_DATEIN, dtMAINT_DATEOUT, dtEQUIP_NXT_MAINT, chkIN_MAINT, details, txtMEDIA_NOTE);
    connectDateRules();
    txtBARCODE_NO.onButton(this, &frmMaintenance::editBarcodes);
}

/// Date In is never after Date Out, nor that after Next Maintenance.
void frmMaintenance::connectDateRules() {
    const auto rule = [this](DateEdit& edit, auto apply) {
        edit.onDateChange([this, apply](QDate date) {
            if (!m_isShowing)
                apply(date);
        });
    };
    rule(dtMAINT_DATEIN, [this](QDate in) { keepNotBefore(dtMAINT_DATEOUT, in); });
    rule(dtMAINT_DATEOUT, [this](QDate out) {
        if (dtMAINT_DATEIN.date() > out)
            dtMAINT_DATEIN.setDate(out);
        keepNotBefore(dtEQUIP_NXT_MAINT, out);
    });
    rule(dtEQUIP_NXT_MAINT, [this](QDate) { keepNotBefore(dtEQUIP_NXT_MAINT, dtMAINT_DATEOUT.date()); });

    dtMAINT_DATEIN.onLostFocus([this] {
        dtMAINT_DATEIN.finishTyping();
        if (!dtMAINT_DATEIN.hasDate() && m_record.isEditable())
            dtMAINT_DATEIN.setDate(libraryToday());
    });
}

void frmMaintenance::fillLists() {
    for (const Message& type : m_record.askRows("GETEGSTY", "SID"))
        if (type.text("STY") == kStatusInMaintenance)
            m_inMaintenanceStatusId = type.number("SID");
}

void frmMaintenance::showPiece(const EquipmentMatch& piece) {
    m_equipmentId = piece.id;
    txtEQUIP_TYPE.setText(piece.type);
    txtEQUIP_NO.setText(piece.number);
    txtBARCODE_NO.setText(piece.barcode);
    m_isInMaintenance = piece.status == kStatusInMaintenance;
    chkIN_MAINT.setChecked(m_isInMaintenance);
}

void frmMaintenance::presetNew() {
    if (!opening().equipment)
        return;
    const QScopedValueRollback showing(m_isShowing, true);
    showPiece(*opening().equipment);
    dtMAINT_DATEIN.setDate(libraryToday());
}

void frmMaintenance::showRecord(const Reply& record) {
    const QScopedValueRollback showing(m_isShowing, true);
    const Message& fields = record.fields;
    showPiece({fields.number("EID"), fields.text("ENO"), fields.text("BNO"), fields.text("STY"),
               fields.text("ETY")});
    ClientUtility::ServerDateToControl(fields.text("MDI"), &dtMAINT_DATEIN);
    ClientUtility::ServerDateToControl(fields.text("MDO"), &dtMAINT_DATEOUT);
    ClientUtility::ServerDateToControl(fields.text("ENM"), &dtEQUIP_NXT_MAINT);
    txtMEDIA_NOTE.setText(fields.text("MNO"));
    details.showDetails(record);
}

void frmMaintenance::SetFormSecurity() {
    InventoryWindow::SetFormSecurity();
    const bool readOnly = !m_record.isEditable();
    for (DateEdit* date : {&dtMAINT_DATEIN, &dtMAINT_DATEOUT, &dtEQUIP_NXT_MAINT}) {
        date->setReadOnly(readOnly);
        date->enableButton(!readOnly);
    }
    txtMEDIA_NOTE.setReadOnly(readOnly);
    details.updateCommands();

    // These two change the piece itself.
    enableAll(gCanUpdateEquipment, chkIN_MAINT, txtBARCODE_NO);
    txtBARCODE_NO.enableButton(m_record.mayChange() && m_equipmentId != 0);
}

bool frmMaintenance::isComplete() {
    if (!dtMAINT_DATEIN.hasDate())
        showWarning("Missing Required Fields:\n\nDate In");
    return dtMAINT_DATEIN.hasDate();
}

void frmMaintenance::addFields(Message& request) const {
    request.append({{"EID", m_equipmentId},
                    {"BNO", txtBARCODE_NO.text()},
                    {"MNO", txtMEDIA_NOTE.text()},
                    {"MDI", ClientUtility::ControlsToServerDateTime(&dtMAINT_DATEIN)},
                    {"MDO", ClientUtility::ControlsToServerDateTime(&dtMAINT_DATEOUT)},
                    {"ENM", ClientUtility::ControlsToServerDateTime(&dtEQUIP_NXT_MAINT)}});
    details.addFields(request);
}

bool frmMaintenance::afterSave(const Message& reply, ShownRecord::State) {
    if (reply.has("ENM")) {
        const QScopedValueRollback showing(m_isShowing, true);
        ClientUtility::ServerDateToControl(reply.text("ENM"), &dtEQUIP_NXT_MAINT);
    }
    storeStatus();
    if (MaintainedPiece* piece = pieceWindow())
        piece->maintenanceSaved(dtEQUIP_NXT_MAINT.date());
    if (InventoryView* view = refreshesMainWindow() ? loadedInventoryView(KindMaintenance) : nullptr)
        view->refresh();
    return true;
}

void frmMaintenance::storeStatus() {
    const bool wanted = chkIN_MAINT.isChecked();
    if (wanted == m_isInMaintenance)
        return;
    const Message status{{"EID", m_equipmentId}, {"SID", m_inMaintenanceStatusId}, {"ULI", gLocationCode}};
    bool stored = m_record.ask("REMEGSTS", status).has_value();
    if (wanted)
        stored = m_record.ask("NEWEGSTS", status).has_value();
    if (stored)
        m_isInMaintenance = wanted;
}

MaintainedPiece* frmMaintenance::pieceWindow() const {
    return dynamic_cast<MaintainedPiece*>(findEntityWindow(KindEquipment, m_equipmentId));
}

void frmMaintenance::editBarcodes() {
    frmBarcodes dialog(m_equipmentId);
    dialog.showModal();
    if (dialog.pickedBarcode().isEmpty())
        return;
    const WaitAll wait;
    txtBARCODE_NO.setText(dialog.pickedBarcode());
    const Message barcode{{"EID", m_equipmentId}, {"BNO", txtBARCODE_NO.text()}};
    if (const auto reply = m_record.ask("UPDEMAINTD", m_record.request(barcode)))
        properties.showUpdated(reply->fields);
}

void frmMaintenance::openNext() {
    if (const std::optional<EquipmentMatch> piece = askForMaintenanceEquipment()) {
        gRecordWindowUsed = true;
        OpenEntityWindow(KindMaintenance, kNewRecord,
                         {.context = OpenContext::NextMaintenance, .equipment = piece});
    }
}

void frmMaintenance::deleteRecord() {
    if (!DeleteInventoryRecord(KindMaintenance, recordId(), objectName()))
        return;
    if (MaintainedPiece* piece = pieceWindow())
        piece->BuildMaintenanceTab();
    discard();
}

void frmMaintenance::print() {
    PrintMaintenanceRecord({
        .caption = windowTitle(),
        .number = txtEQUIP_NO.text(),
        .barcode = txtBARCODE_NO.text(),
        .isInMaintenance = chkIN_MAINT.isChecked(),
        .dateIn = dtMAINT_DATEIN.text(),
        .dateOut = dtMAINT_DATEOUT.text(),
        .nextMaintenance = dtEQUIP_NXT_MAINT.text(),
        .details = details.cells(),
        .note = txtMEDIA_NOTE.text(),
        .stamps = properties.stamps(),
        .maintenanceNote = properties.txtMAINTENANCE_NOTE.text(),
    });
}
