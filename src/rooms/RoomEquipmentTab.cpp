#include "rooms/RoomEquipmentTab.h"

#include "core/Login.h"
#include "core/Privileges.h"
#include "core/WaitState.h"
#include "protocol/InventoryCodes.h"
#include "records/MoveRule.h"
#include "records/RecordGrids.h"
#include "rooms/frmRoom.h"
#include "rooms/frmRoomEquip.h"

namespace {

enum CandidateColumn { CandidateId, CandidateIsGroup, CandidateRoomId };

} // namespace

RoomEquipmentTab::RoomEquipmentTab(frmRoom* window)
    : MembersPanel(window->record(), "Equipment / Groups"), m_window(*window) {
    mnuPopupEquipment.add({mnuNew.add({mnuNewEquipment, mnuNewGroup}),
                           mnuEdit.add({mnuEditEquipment, mnuEditGroup}), Separator, mnuSort, Separator,
                           mnuAdd, mnuRemove});
    setToolTipIfWanted(cmdAdd, "Add Equipment to Room.");
    setToolTipIfWanted(cmdRemove, "Remove Equipment from this room, but put it in another room.");

    mnuNewEquipment.onClick([this] { openNew(KindEquipment); });
    mnuNewGroup.onClick([this] { openNew(KindGroup); });
    mnuEditEquipment.onClick(this, &RoomEquipmentTab::openCurrent);
    mnuEditGroup.onClick(this, &RoomEquipmentTab::openCurrent);
}

QList<MembersPanel::Branch> RoomEquipmentTab::branches() const {
    const GridColumns place{hiddenColumn("ID", "EID"),      hiddenColumn("Group?", "EIU"),
                            hiddenColumn("RoomId", "RID"),  identifierColumn(),
                            shownColumn("Location", "LNA"), shownColumn("Room", "RNM")};
    const GridColumn status = shownColumn("Status", "STY");
    const GridColumns ofPiece{shownColumn("Manufacturer", "EMA"), shownColumn("Model", "EMO"), status,
                              shownColumn("Format", "EFO")};
    return {
        {"Groups",
         "GETGCAT",
         m_record.request(),
         {"GETGITM", place + GridColumns{status}, kRoomEquipmentLayout}},
        {"Equipment", "GETEAVC", m_record.request(), {"GETNGRPE", place + ofPiece, kRoomEquipmentLayout}}};
}

MembersPanel::Listing RoomEquipmentTab::members() const {
    return {"GETREQP",
            {hiddenColumn("ID", "EID"), identifierColumn(), shownColumn("Type", "ETY"),
             shownColumn("Group?", "EIU"), shownColumn("Status", "ESDS")}};
}

bool RoomEquipmentTab::membersAreInert() const {
    return gRoomViewOnly;
}

bool RoomEquipmentTab::currentIsGroup() const {
    return (&activeGrid() == &faMembers ? faMembers.currentText(MemberIsGroup)
                                        : faCandidates.currentText(CandidateIsGroup)) == u"Y";
}

void RoomEquipmentTab::updateCommands() {
    MembersPanel::updateCommands();
    txtBarOrNumber.setEnabled(m_record.mayChange());
    if (faMembers.currentText(MemberStatus) == kStatusCharged)
        enableAll(false, cmdRemove, mnuRemove);

    const bool hasRow = activeGrid().hasCurrentRow();
    enableAll(hasRow && &activeGrid() == &faMembers && gCanAddEquipment, mnuNewEquipment, mnuNewGroup);
    mnuEditEquipment.setEnabled(hasRow && gHasEquipmentAccess && !currentIsGroup());
    mnuEditGroup.setEnabled(hasRow && gHasEquipmentAccess && currentIsGroup());
}

bool RoomEquipmentTab::place(int equipmentId, int roomId) {
    return m_record.ask("ADDREQP", {{"EID", equipmentId}, {"RID", roomId}, {"ULI", gLocationCode}})
        .has_value();
}

bool RoomEquipmentTab::bringIn(int equipmentId, int fromRoomId) {
    if (!place(equipmentId, m_record.id))
        return false;
    m_previousRoomId = fromRoomId;
    setLastAdded(equipmentId);
    return true;
}

void RoomEquipmentTab::addCandidate() {
    const WaitAll wait;
    if (!bringIn(faCandidates.currentNumber(CandidateId), faCandidates.currentNumber(CandidateRoomId)))
        return;
    showCandidateAdded();
    m_window.save();
}

void RoomEquipmentTab::addMatch(const EquipmentMatch& match) {
    bringIn(match.id, match.roomId);
    buildMembers();
    txtBarOrNumber.clear();
}

std::optional<Departure> RoomEquipmentTab::askToDepart() {
    if (!faMembers.hasCurrentRow())
        return {};
    Departure departure{faMembers.currentNumber(MemberId), m_record.id};
    departure.leavesBookings = isUsedInBookings(departure.equipmentId, departure.roomId) &&
                               mayMoveBookedEquipment(faMembers.currentText(MemberStatus));
    if (departure.leavesBookings && !confirmMovingBookedEquipment())
        return {};
    return departure;
}

void RoomEquipmentTab::removeMember() {
    const std::optional<Departure> departure = askToDepart();
    if (!departure || !frmRoomEquip(*departure).showModal())
        return;
    const WaitAll wait;
    showMemberRemoved();
    m_window.save();
}

void RoomEquipmentTab::undo() {
    const std::optional<Departure> departure = askToDepart();
    const WaitAll wait;
    if (!departure || !departure->prepareFor(m_previousRoomId, m_record.window) ||
        !place(departure->equipmentId, m_previousRoomId))
        return;
    setLastAdded(0);
    buildMembers();
    buildTree();
    m_window.save();
}

void RoomEquipmentTab::openCurrent() {
    if (gHasEquipmentAccess && activeGrid().hasCurrentRow()) {
        OpenEntityWindow(currentIsGroup() ? KindGroup : KindEquipment, activeGrid().currentNumber(),
                         {.context = OpenContext::RoomWindow});
    }
}

void RoomEquipmentTab::openNew(RecordKind kind) {
    gRecordWindowUsed = true;
    OpenEntityWindow(kind, kNewRecord,
                     {.context = OpenContext::RoomWindow,
                      .locationId = m_window.storedLocationId(),
                      .roomId = m_record.id});
}
