#include "booking/frmAddEquipType.h"

#include "booking/AddEquipment.h"
#include "booking/BookingHelp.h"
#include "core/Preferences.h"

frmAddEquipType::frmAddEquipType(BookingForm& booking)
    : Dialog("frmAddEquipType", "Add Equipment Type to Booking"), m_booking(booking) {
    setTitleButtons({});
    Column{tvwTypes, Buttons{cmdOK, cmdCancel}}.attachTo(this);
    tvwTypes.setAccessibleName("Equipment types");
    setStartSize(fromTwips(5700, 6600));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpEquipmentPicker);

    tvwTypes.onNodeClick([this](TreeNode& node) { setType(EquipmentTypeTree::typeOf(node)); });
    tvwTypes.onActivate(this, &frmAddEquipType::confirm);
    cmdOK.onClick(this, &frmAddEquipType::confirm);
}

void frmAddEquipType::loadEvent() {
    if (gPrefToolTips) {
        cmdOK.setToolTip("Add the selected type.");
        cmdCancel.setToolTip("Cancel the process.");
        tvwTypes.setToolTip("Select a type to add to the booking.");
    }
    setType({});
    tvwTypes.load(EquipmentTypeTree::Types::All, {});
}

void frmAddEquipType::setType(std::optional<EquipmentType> type) {
    m_type = std::move(type);
    cmdOK.setEnabled(m_type.has_value());
}

void frmAddEquipType::confirm() {
    if (!m_type)
        return;
    if (validateEquipmentType(m_booking, m_type->id, m_type->name))
        return accept();
    tvwTypes.setFocus();
    setType({});
}
