#pragma once

#include "booking/EquipmentTypeTree.h"
#include "platform/Forms.h"

class BookingForm;

/// Lets the operator request a type of equipment for a booking. It accepts only one that the server allows.
class frmAddEquipType : public Dialog {
public:
    explicit frmAddEquipType(BookingForm& booking);

    /// After `showModal` has answered true.
    const EquipmentType& chosen() const { return *m_type; }

private:
    void loadEvent() override;
    void setType(std::optional<EquipmentType> type);
    void confirm();

    BookingForm& m_booking;
    std::optional<EquipmentType> m_type;
    EquipmentTypeTree& tvwTypes = control("tvwTypes");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
