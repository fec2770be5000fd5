#include "equipment/frmEquipment.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "core/FormUtilities.h"
#include "core/InventoryView.h"
#include "core/ServerError.h"
#include "equipment/frmGroup.h"
#include "printing/InventoryPrints.h"
#include "records/RecordGrids.h"
#include "records/RecordHelp.h"

frmEquipment::frmEquipment()
    : EquipmentWindow({KindEquipment, "Equipment", "Equipment Inventory", "ENO", "GETEDTL", "NEWEQIPD",
                       "UPDEQIPD", SearchArea::Equipment, OpenContext::NextEquipment}) {
    const Column detailsPage{
        Fields{
            {"Equipment Type:", cboType, "Status:", txtSTS_TYPE},
            {"Number:", numberField(), "Purchase Value:", txtEQUIP_VALUEP},
            {"Barcode:", txtBARCODE_NO, "Replacement Value:", txtEQUIP_VALUER},
            {"Manufacturer:", txtEQUIP_MANUF, "Dealer:", txtEQUIP_DEALER},
            {"Format:", txtEQUIP_FORMAT, "Group:", txtGroup},
            {"Model Number:", txtEQUIP_MODEL, "Next Maintenance:", dtEQUIP_NXT_MAINT},
            {"Serial Number:", txtEQUIP_SERIAL_NO, "Acquisition Date:", dtEQUIP_DT_PUR},
        },
        Group{"Location", place},
        Stretch{},
        Buttons{cmdSaveDetails},
    };
    setPages({{"&Details", detailsPage, HelpEquipmentDetails},
              {"&Bookings", bookings, 160, &bookings},
              {"&Maintenance", maintenance, 162, &maintenance},
              {"&Notes", notes, 115, &notes},
              {"&Properties", properties, 164}});
    mnuEdit.useShortcuts();
    showGroup(0, {});
    SetToolTips();

    watch(txtEQUIP_MANUF, txtEQUIP_FORMAT, txtEQUIP_MODEL, txtEQUIP_SERIAL_NO, txtEQUIP_DEALER,
          txtEQUIP_VALUEP, txtEQUIP_VALUER, dtEQUIP_DT_PUR, dtEQUIP_NXT_MAINT);
    dtEQUIP_DT_PUR.onCommit([this] { place.cboLOC_NAME.setFocus(); });
    txtGroup.onButton(
        [this] { OpenEntityWindow(KindGroup, m_groupId, {.context = OpenContext::EquipmentWindow}); });
}

void frmEquipment::SetToolTips() {
    setToolTipIfWanted(cboType, "Select from Television, VCR, Projector...");
    setToolTipIfWanted(txtNumber, "Enter an equipment number...TV1");
    setToolTipIfWanted(txtEQUIP_MANUF, "The maker/builder of the equipment...Sony");
    setToolTipIfWanted(txtEQUIP_FORMAT, "Enter 27 Inch, VHS, Beta, etc.");
    setToolTipIfWanted(txtEQUIP_MODEL, "Enter equipment model number.");
    setToolTipIfWanted(txtEQUIP_SERIAL_NO, "Enter equipment serial number.");
    setToolTipIfWanted(txtSTS_TYPE, "Is this Available, Lost, Stolen...");
    setToolTipIfWanted(txtEQUIP_VALUEP, "Value of this piece of equipment?");
    setToolTipIfWanted(txtEQUIP_VALUER, "Cost to replace this?");
    setToolTipIfWanted(txtEQUIP_DEALER, "Name the dealer where this equipment was purchased.");
    setToolTipIfWanted(dtEQUIP_DT_PUR, "When the equipment was purchased.");
    setToolTipIfWanted(place.cboLOC_NAME, "Where the equipment is regularly stored.");
    setToolTipIfWanted(place.txtTEMP_ROOM_NAME, "The room where the equipment is currently located.");
    setToolTipIfWanted(txtGroup, "View the group information for this piece of equipment.");
    setToolTipIfWanted(dtEQUIP_NXT_MAINT, "Date when next maintenance is to be performed.");
}

EquipmentMatch frmEquipment::piece() const {
    return {recordId(), txtNumber.text(), txtBARCODE_NO.text(), txtSTS_TYPE.text(), cboType.text()};
}

void frmEquipment::showGroup(int id, const QString& number) {
    m_groupId = id;
    txtGroup.setText(id == 0 ? kNoneText : number);
}

void frmEquipment::presetNew() {
    EquipmentWindow::presetNew();
    showGroup(opening().groupId, opening().groupNumber);
}

void frmEquipment::showRecord(const Reply& record) {
    EquipmentWindow::showRecord(record);
    const Message& fields = record.fields;
    txtEQUIP_MANUF.setText(fields.text("EMA"));
    txtEQUIP_FORMAT.setText(fields.text("EFO"));
    txtEQUIP_MODEL.setText(fields.text("EMO"));
    txtEQUIP_SERIAL_NO.setText(fields.text("ESN"));
    txtEQUIP_DEALER.setText(fields.text("ESU"));
    showAmount(txtEQUIP_VALUEP, fields.text("EQVP"));
    ClientUtility::ServerDateToControl(fields.text("EDP"), &dtEQUIP_DT_PUR);
    ClientUtility::ServerDateToControl(fields.text("ENM"), &dtEQUIP_NXT_MAINT);
    if (isSaved())
        showGroup(fields.number("GRPID"), fields.text("GRPNO"));
}

void frmEquipment::SetFormSecurity() {
    EquipmentWindow::SetFormSecurity();
    const bool editable = m_record.isEditable();
    for (TextEdit* field : std::initializer_list<TextEdit*>{
             &txtEQUIP_MANUF, &txtEQUIP_FORMAT, &txtEQUIP_MODEL, &txtEQUIP_SERIAL_NO, &txtEQUIP_DEALER,
             &txtEQUIP_VALUEP, &txtEQUIP_VALUER, &dtEQUIP_DT_PUR, &dtEQUIP_NXT_MAINT})
        field->setReadOnly(!editable);
    dtEQUIP_DT_PUR.enableButton(editable);
    dtEQUIP_NXT_MAINT.enableButton(editable);
    txtGroup.enableButton(m_record.mayChange() && m_groupId != 0);
}

void frmEquipment::addFields(Message& request) const {
    addLeadingFields(request);
    request.append({{"EMA", txtEQUIP_MANUF.text()},
                    {"EFO", txtEQUIP_FORMAT.text()},
                    {"EMO", txtEQUIP_MODEL.text()},
                    {"ESN", txtEQUIP_SERIAL_NO.text()},
                    {"EQVP", moneyText(txtEQUIP_VALUEP.minorUnits())},
                    {"EQVR", moneyText(txtEQUIP_VALUER.minorUnits())},
                    {"ESU", txtEQUIP_DEALER.text()},
                    {"EDP", ClientUtility::ControlsToServerDateTime(&dtEQUIP_DT_PUR)},
                    {"ENM", ClientUtility::ControlsToServerDateTime(&dtEQUIP_NXT_MAINT)}});
    place.addFields(request);
}

bool frmEquipment::afterSave(const Message& reply, ShownRecord::State before) {
    showGroupValue(reply);
    const bool isFinished = before != ShownRecord::New || m_groupId == 0 || joinGroup();
    EquipmentWindow::afterSave(reply, before);
    showInGroup();
    if (InventoryView* groups =
            opening().context == OpenContext::GroupMembers ? loadedInventoryView(KindGroup) : nullptr)
        groups->refreshMembers();
    return isFinished;
}

/// False when the group's status forbids it, which the operator should see before the window goes.
bool frmEquipment::joinGroup() {
    const Status status =
        gRequest.Send("NEWGITM", m_record.request({{"GRPID", m_groupId}, {"ULI", place.cboLOC_NAME.id()}}));
    if (isSuccess(status)) {
        const Message joined = gRequest.reply().fields;
        showGroupValue(joined);
        // It now stands with its group.
        if (joined.has("RID"))
            place.showPlace(joined.number("LOC"), joined.number("RID"));
        return true;
    }
    showGroup(0, {});
    if (status == Status::GroupStatusForbids)
        showWarning("Equipment group status prohibits editing of this record.");
    else
        ShowServerError(status, "NEWGITM", objectName());
    return status != Status::GroupStatusForbids;
}

void frmEquipment::showGroupValue(const Message& reply) const {
    auto* group = dynamic_cast<frmGroup*>(
        findEntityWindow(KindGroup, reply.has("GRPID") ? reply.number("GRPID") : m_groupId));
    if (group && reply.has("MVL"))
        showAmount(group->txtEQUIP_VALUER, reply.text("MVL"));
}

void frmEquipment::showInGroup() const {
    if (auto* group = dynamic_cast<frmGroup*>(findEntityWindow(KindGroup, m_groupId)))
        group->members.refresh();
}

void frmEquipment::showAsStored() {
    // A barcode or status whose answer was lost, done after all: the group's members show it too.
    EquipmentWindow::showAsStored();
    showInGroup();
}

void frmEquipment::maintenanceSaved(QDate nextMaintenance) {
    showStored([&] { dtEQUIP_NXT_MAINT.setDate(nextMaintenance); });
    if (const auto stored = readStored())
        txtSTS_TYPE.setText(stored->fields.text("STY"));
    BuildMaintenanceTab();
    // A maintenance record may change the status, which the group's members show.
    showInGroup();
}

void frmEquipment::print() {
    PrintEquipmentRecord({
        .caption = windowTitle(),
        .type = cboType.text(),
        .status = txtSTS_TYPE.text(),
        .number = txtNumber.text(),
        .barcode = txtBARCODE_NO.text(),
        .purchaseValue = txtEQUIP_VALUEP.text(),
        .replacementValue = txtEQUIP_VALUER.text(),
        .manufacturer = txtEQUIP_MANUF.text(),
        .dealer = txtEQUIP_DEALER.text(),
        .format = txtEQUIP_FORMAT.text(),
        .acquisitionDate = dtEQUIP_DT_PUR.text(),
        .model = txtEQUIP_MODEL.text(),
        .serial = txtEQUIP_SERIAL_NO.text(),
        .location = place.cboLOC_NAME.text(),
        .room = place.cboROOM_NAME.text(),
        .group = txtGroup.text(),
        .currentlyAt = place.txtTEMP_ROOM_NAME.text(),
        .notes = notes.storedNotes(),
        .stamps = properties.stamps(),
        .historicalBookings = properties.txtHIST_BKNGS.text(),
        .historicalMaintenance = properties.txtHIST_MAINT.text(),
    });
}
