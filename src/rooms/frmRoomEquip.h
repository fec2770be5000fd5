#pragma once

#include "platform/Forms.h"

/// A piece or a group that is about to leave its room.
struct Departure {
    /// Does what the operator has agreed to, unless it stays where it is. False when it may not go.
    bool prepareFor(int newRoomId, const QString& caller) const;

    int equipmentId = 0;
    int roomId = 0;
    bool leavesBookings = false; ///< The operator has agreed to take it out of the room's pending bookings.
};

/// Moves a piece or a group to the room that the operator chooses. It is accepted when that has happened.
class frmRoomEquip : public Dialog {
public:
    explicit frmRoomEquip(const Departure& departure);

    Label& lblDescription = control("lblDescription", "Select a New Room for this Equipment or Group");
    ComboBox& cboLOC_NAME = control("cboLOC_NAME");
    ComboBox& cboROOM_NAME = control("cboROOM_NAME");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

protected:
    void loadEvent() override;

private:
    bool moveEquipment();

    Departure m_departure;
};
