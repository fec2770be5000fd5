#pragma once

#include "platform/Forms.h"
#include "records/ShownRecord.h"

/// Where a piece or a group is kept and where it is now. It asks before booked equipment is moved.
class RoomChooser : public Pane {
public:
    /// `status` is the field that shows the record's status.
    RoomChooser(const ShownRecord& record, const TextEdit& status);

    /// Shows where the record is stored; the location's first room for a room that is not listed.
    void showPlace(int locationId, int roomId);
    /// Asks the server whether bookings use the record where it stands.
    void probe(int roomId);
    void updateCommands();
    /// Whether the room that is shown is another than the stored one.
    bool isMoving() const { return cboROOM_NAME.hasSelection() && cboROOM_NAME.id() != m_stored.roomId; }

    /// Just before a save: takes the record out of the bookings that the operator has agreed to. When
    /// that fails it is back in its room, and the answer is false.
    bool prepareMove();
    void addFields(Message& request) const;
    /// The place that is shown has been saved.
    void saved();

    /// The operator chose another location or room.
    Event<> onChange;

    ComboBox& cboLOC_NAME = control("cboLOC_NAME", ListOptions{.required = "Location"});
    ComboBox& cboROOM_NAME = control("cboROOM_NAME", ListOptions{.required = "Room"});
    TextEdit& txtTEMP_ROOM_NAME = control("txtTEMP_ROOM_NAME", EditOptions{.readOnly = true});

private:
    struct Place {
        int locationId = 0;
        int roomId = 0;
    };

    Place shownPlace() const { return {cboLOC_NAME.id(), cboROOM_NAME.id()}; }
    void select(Place place);
    void listRooms();
    void placeChosen();
    void followRoom();

    const ShownRecord& m_record;
    const TextEdit& m_status;
    Place m_stored;
    Place m_accepted;
    bool m_selecting = false;
    bool m_isBooked = false;
    bool m_moveConfirmed = false;
};
