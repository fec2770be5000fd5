#include "records/RoomChooser.h"

#include "protocol/InventoryCodes.h"
#include "records/MoveRule.h"
#include "records/RoomLists.h"

#include <QScopedValueRollback>

RoomChooser::RoomChooser(const ShownRecord& record, const TextEdit& status)
    : m_record(record), m_status(status) {
    Fields{{"Location:", cboLOC_NAME}, {"Room:", cboROOM_NAME}, {"Currently At:", txtTEMP_ROOM_NAME}}
        .attachTo(this);
    fillLocationCombo(cboLOC_NAME);

    cboLOC_NAME.onChange([this] {
        listRooms();
        placeChosen();
    });
    cboROOM_NAME.onChange(this, &RoomChooser::placeChosen);
}

void RoomChooser::listRooms() {
    const QScopedValueRollback selecting(m_selecting, true);
    FillRoomCombo(cboLOC_NAME, cboROOM_NAME, window());
}

void RoomChooser::select(Place place) {
    const QScopedValueRollback selecting(m_selecting, true);
    cboLOC_NAME.selectId(place.locationId);
    // The room may have been made since the list was filled.
    if (place.roomId != 0 && cboROOM_NAME.indexOfId(place.roomId) < 0)
        listRooms();
    if (!cboROOM_NAME.selectId(place.roomId))
        cboROOM_NAME.setIndex(0);
    m_accepted = shownPlace();
    followRoom();
}

void RoomChooser::showPlace(int locationId, int roomId) {
    m_stored = {locationId, roomId};
    select(m_stored);
}

void RoomChooser::followRoom() {
    if (m_status.text() == kStatusNotCharged)
        txtTEMP_ROOM_NAME.setText(cboROOM_NAME.text());
}

void RoomChooser::probe(int roomId) {
    m_isBooked = isUsedInBookings(m_record.id, roomId);
}

void RoomChooser::updateCommands() {
    enableAll(!m_isBooked || m_status.text() != kStatusCharged, cboLOC_NAME, cboROOM_NAME);
    cboLOC_NAME.setLocked(!m_record.isEditable());
    cboROOM_NAME.setLocked(!m_record.isEditable());
}

void RoomChooser::placeChosen() {
    if (m_selecting)
        return;
    if (m_isBooked && !m_moveConfirmed && isMoving() && mayMoveBookedEquipment(m_status.text())) {
        m_moveConfirmed = confirmMovingBookedEquipment();
        if (!m_moveConfirmed)
            return select(m_accepted);
    }
    m_accepted = shownPlace();
    followRoom();
    onChange.raise();
}

bool RoomChooser::prepareMove() {
    if (!m_moveConfirmed || !isMoving())
        return true;
    const bool released =
        m_record.kind == KindEquipment
            ? releaseFromBookings(m_record.id, m_record.window, "Booking exist for Pickup and Delivery.")
            : releaseFromBookings(m_record.id, m_record.window);
    if (!released) {
        m_moveConfirmed = false;
        select(m_stored);
    }
    return released;
}

void RoomChooser::addFields(Message& request) const {
    request.add("LOC", cboLOC_NAME.id()).add("RID", cboROOM_NAME.id()).add("RNM", cboROOM_NAME.text());
}

void RoomChooser::saved() {
    // Nothing that is booked can have moved.
    if (isMoving()) {
        m_isBooked = m_moveConfirmed = false;
        txtTEMP_ROOM_NAME.setText(cboROOM_NAME.text());
    }
    m_stored = shownPlace();
    followRoom();
}
