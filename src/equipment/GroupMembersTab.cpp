#include "equipment/GroupMembersTab.h"

#include "clientlib/ServerRequest.h"
#include "core/Login.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "equipment/frmGroup.h"
#include "protocol/InventoryCodes.h"
#include "records/RecordGrids.h"

namespace {

/// The columns of both grids, which differ in the second and in whether they name a group.
GridColumns pieceColumns(const GridColumn& second, const GridColumns& group = {}) {
    return GridColumns{
               hiddenColumn("ID", "EID"),   identifierColumn(),           second,
               shownColumn("Room", "RNM"),  shownColumn("Status", "STY"), shownColumn("Manufacturer", "EMA"),
               shownColumn("Model", "EMO"), shownColumn("Serial", "ESN")}
           << group << shownColumn("Format", "EFO");
}

} // namespace

GroupMembersTab::GroupMembersTab(frmGroup* window)
    : MembersPanel(window->record(), "Equipment"), m_window(*window) {
    mnuPopupEquipment.add({mnuNew, mnuEdit, Separator, mnuSort, Separator, mnuAdd, mnuRemove});
    setToolTipIfWanted(cmdAdd, "Add To Group");
    setToolTipIfWanted(cmdRemove, "Remove From Group");
    mnuNew.onClick(this, &GroupMembersTab::openNew);
    mnuEdit.onClick(this, &GroupMembersTab::openCurrent);
}

QList<MembersPanel::Branch> GroupMembersTab::branches() const {
    const GridColumns columns =
        pieceColumns(shownColumn("Location", "LNA"), {shownColumn("Group Name", "GRPNO")});
    return {{"Grouped Equipment", "GETEASC", m_record.request(), {"GETGRPE", columns}},
            {"Equipment", "GETEAVC", {}, {"GETNGRPE", columns}}};
}

MembersPanel::Listing GroupMembersTab::members() const {
    return {"GETGEQ", pieceColumns(shownColumn("Type", "ETY"))};
}

void GroupMembersTab::refresh() {
    if (isLoaded())
        buildMembers();
}

void GroupMembersTab::updateCommands() {
    MembersPanel::updateCommands();
    const bool onMember = &activeGrid() == &faMembers && faMembers.hasCurrentRow();
    mnuNew.setEnabled(onMember && gCanAddEquipment);
    mnuEdit.setEnabled(onMember && gCanUpdateEquipment);
}

void GroupMembersTab::typeChosen(const RecordType& type) {
    gOpenType[KindEquipment] = type;
    setLastAdded(0);
}

bool GroupMembersTab::add(int equipmentId, const QString& status, int locationId, Tag valueTag) {
    if (m_window.txtSTS_TYPE.trimmed() != kStatusNotCharged || status != kStatusNotCharged) {
        showWarning(
            "                   Unable to add equipment. \n\nStatus of equipment/group must be NOT CHARGED.");
        return false;
    }
    const Status answer =
        gRequest.Send("NEWGITM", {{"EID", equipmentId}, {"GRPID", m_record.id}, {"ULI", locationId}});
    if (!isSuccess(answer)) {
        m_record.showWhenStored();
        ShowServerError(answer, "NEWGITM", m_record.window);
        return false;
    }
    frmGroup::showAmount(m_window.txtEQUIP_VALUER, gRequest.GetField(valueTag));
    if (answer == Status::GroupBookingsUpdated)
        showInformation("All relevant bookings have been updated with the new group information.");
    setLastAdded(equipmentId);
    return true;
}

void GroupMembersTab::addCandidate() {
    const WaitAll wait;
    const QString status = faCandidates.currentText(faCandidates.columnHeaded("Status"));
    if (!add(faCandidates.currentNumber(), status, m_window.place.cboLOC_NAME.id(), "MVL"))
        return;
    showCandidateAdded();
    m_window.save();
}

void GroupMembersTab::addMatch(const EquipmentMatch& match) {
    if (!add(match.id, match.status.trimmed(), gLocationCode, "EQVR"))
        return;
    buildMembers();
    txtBarOrNumber.clear();
}

void GroupMembersTab::removeMember() {
    const WaitAll wait;
    const Message membership{{"EID", faMembers.currentNumber()}, {"GRPID", m_record.id}};
    const Status status =
        gRequest.Send("REMGITM", Message(membership).add("ULI", m_window.place.cboLOC_NAME.id()));
    if (status != Status::Ok && status != Status::BookingsExist) {
        m_record.showWhenStored();
        ShowServerError(status, "REMGITM", m_record.window);
        return;
    }

    Reply last = gRequest.reply();
    if (status == Status::BookingsExist && last.fields.flag("BX") &&
        askYesNo("This equipment has future bookings associated with it.  "
                 "Do you want to keep this equipment in those future bookings?"))
        last = m_record.ask("AETGB", membership).value_or(last);
    frmGroup::showAmount(m_window.txtEQUIP_VALUER, last.fields.text("MVL"));

    setLastAdded(0);
    showMemberRemoved();
    if (!m_window.save())
        m_window.refreshMainMembers();
}

void GroupMembersTab::openCurrent() {
    if (activeGrid().hasCurrentRow())
        OpenEntityWindow(KindEquipment, activeGrid().currentNumber(), {.context = OpenContext::GroupWindow});
}

void GroupMembersTab::openNew() {
    gRecordWindowUsed = true;
    OpenEntityWindow(KindEquipment, kNewRecord,
                     {.context = OpenContext::GroupWindow,
                      .groupId = m_record.id,
                      .groupNumber = m_window.txtNumber.text(),
                      .locationId = m_window.place.cboLOC_NAME.id(),
                      .roomId = m_window.place.cboROOM_NAME.id()});
}
