#include "rooms/frmRoomEquip.h"

#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "records/MoveRule.h"
#include "records/RecordHelp.h"
#include "records/RoomLists.h"
#include "records/ShownRecord.h"

bool Departure::prepareFor(int newRoomId, const QString& caller) const {
    return !leavesBookings || newRoomId == roomId || releaseFromBookings(equipmentId, caller);
}

frmRoomEquip::frmRoomEquip(const Departure& departure)
    : Dialog("frmRoomEquip", "Move Equipment/Group"), m_departure(departure) {
    setTitleButtons({});
    Column{
        lblDescription,
        Fields{{"Location:", cboLOC_NAME}, {"Room:", cboROOM_NAME}},
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    setHelpContext(*this, HelpRoomEquipment);
    lblDescription.setAlignment(Qt::AlignCenter);
    setStartSize({380, 0});
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);

    cboLOC_NAME.onChange([this] {
        FillRoomCombo(cboLOC_NAME, cboROOM_NAME, this);
        cmdOK.setEnabled(cboROOM_NAME.hasSelection());
    });
    cmdOK.onClick([this] {
        if (moveEquipment())
            accept();
        else
            unload();
    });
}

void frmRoomEquip::loadEvent() {
    cmdOK.setEnabled(false);
    fillLocationCombo(cboLOC_NAME);
    cboLOC_NAME.setIndex(0);
}

bool frmRoomEquip::moveEquipment() {
    const WaitAll wait;
    if (!m_departure.prepareFor(cboROOM_NAME.id(), objectName()))
        return false;
    const Status status =
        gRequest.Send("ADDREQP", {{"EID", m_departure.equipmentId}, {"RID", cboROOM_NAME.id()}});
    // Placed all the same, once the server says so, the piece's window shows its new room.
    ShownRecord{.kind = KindEquipment, .id = m_departure.equipmentId}.showWhenStored();
    if (status == Status::ScheduledInBookings)
        showInformation("Room is used in an existing booking.  Equipment cannot be removed at this time.");
    else if (status != Status::Ok)
        ShowServerError(status, "ADDREQP", objectName());
    return status == Status::Ok;
}
