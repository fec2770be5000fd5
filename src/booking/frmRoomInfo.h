#pragma once

#include "booking/BookingState.h"
#include "platform/Forms.h"

/// Asks for the capacity, location and type of a room.
class frmRoomInfo : public Dialog {
public:
    /// For a suggestion.
    frmRoomInfo();
    /// For a generic room, starting from the booking's present request.
    explicit frmRoomInfo(const GenericRoom& request);

    GenericRoom request() const;

private:
    Paragraph& lblInstruct = control(
        "lblInstruct", "Please provide the following information to assist the system in suggesting a room:");
    ComboBox& cboCompare = control("cboCompare", ListOptions{.chars = 4});
    NumberEdit& txtCapacity = control("txtCapacity", NumberOptions{.max = 99999, .spin = true});
    ComboBox& cboRoomLocation = control("cboRoomLocation");
    ComboBox& cboRoomType = control("cboRoomType");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};

/// ">=" or "<=".
QString compareText(CapacityCompare compare);
