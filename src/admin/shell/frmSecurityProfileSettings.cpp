#include "admin/shell/frmSecurityProfileSettings.h"

namespace admin {

AccessList::AccessList(const QString& lastActivity) {
    setItems({"No Access", "View", "View/Add/Update", "View/Add/Update/" + lastActivity});
}

BoundField AccessList::boundTo(Right viewing, Right adding, Right updating, Right removing) {
    const Tag view = profileFlag(viewing);
    const Tag add = profileFlag(adding);
    const Tag update = profileFlag(updating);
    const Tag remove = profileFlag(removing);
    const auto send = [=, this](Message& request) {
        request.add(view, index() >= View).add(add, allowsChanges());
        request.add(update, allowsChanges()).add(remove, index() == Everything);
    };
    const auto show = [=, this](const Message& profile) {
        setIndex(profile.flag(view) + profile.flag(add) + profile.flag(remove));
    };
    return {send, show};
}

frmSecurityProfileSettings::frmSecurityProfileSettings()
    : SettingsDialog({.name = "frmSecurityProfileSettings",
                      .title = "Security Profile Settings",
                      .helpContext = 65,
                      .nameTag = "PN",
                      .longestName = 50,
                      .nameInWarning = "Security Profile Settings Name",
                      .get = "GetMSSecPro",
                      .add = "AddMSSecPro",
                      .update = "UpdMSSecPro"}) {
    setTitleButtons({});
    // These boxes stand behind their captions, which end on one line.
    for (CheckBox* box :
         {&chkHistorical, &chkCharge, &chkDischarge, &chkRenew, &chkDischargeDate, &chkOverridePatron,
          &chkOverrideItem, &chkOverrideAll, &chkRemoveEquipment, &chkPatronCounters})
        box->setLayoutDirection(Qt::RightToLeft);

    arrange(
        Row{
            Column{
                Group{"", Fields{{"Equipment:", cboEquipment},
                                 {"Maintenance:", cboMaintenance},
                                 {"Room:", cboRoom},
                                 {"Item:", cboItem}}},
                Group{"Patron", cboPatron, chkPatronCounters},
            },
            Column{
                Group{"Bookings", cboBookings, chkHistorical, chkCharge, chkDischarge, chkRenew,
                      chkDischargeDate, chkOverridePatron, chkOverrideItem, chkOverrideAll},
                chkRemoveEquipment,
            },
        },
        fields());

    cboBookings.onChange(this, &frmSecurityProfileSettings::applyBookingsRule);
    for (AccessList* list : {&cboBookings, &cboEquipment, &cboRoom})
        list->onChange(this, &frmSecurityProfileSettings::applyRemovalRule);
    chkOverrideAll.onChange(this, &frmSecurityProfileSettings::applyOverrideRule);
}

/// A stored profile is shown in this order too, so its boxes outlast the rules that its lists set off.
FieldTable frmSecurityProfileSettings::fields() {
    return {
        cboEquipment.boundTo(Right::ViewEquipment, Right::AddEquipment, Right::UpdateEquipment,
                             Right::DeleteEquipment),
        cboMaintenance.boundTo(Right::ViewMaintenance, Right::AddMaintenance, Right::UpdateMaintenance,
                               Right::DeleteMaintenance),
        cboRoom.boundTo(Right::ViewRoom, Right::AddRoom, Right::UpdateRoom, Right::DeleteRoom),
        cboItem.boundTo(Right::ViewItem, Right::AddItem, Right::UpdateItem, Right::DeleteItem),
        cboPatron.boundTo(Right::ViewPatron, Right::AddPatron, Right::UpdatePatron, Right::DeletePatron),
        {profileFlag(Right::SetPatronCounters), chkPatronCounters},
        cboBookings.boundTo(Right::ViewBooking, Right::AddBooking, Right::UpdateBooking,
                            Right::CancelBooking),
        {profileFlag(Right::ViewBookingHistory), chkHistorical},
        {profileFlag(Right::ChargeBooking), chkCharge},
        {profileFlag(Right::DischargeBooking), chkDischarge},
        {profileFlag(Right::RenewBooking), chkRenew},
        {profileFlag(Right::ChangeDueDate), chkDischargeDate},
        {profileFlag(Right::OverridePatron), chkOverridePatron},
        {profileFlag(Right::OverrideItem), chkOverrideItem},
        {profileFlag(Right::OverrideOther), chkOverrideAll},
        {profileFlag(Right::RemoveBookedEquipment), chkRemoveEquipment},
    };
}

void frmSecurityProfileSettings::applyBookingsRule() {
    const bool seesBookings = cboBookings.index() != AccessList::NoAccess;
    chkHistorical.setEnabled(seesBookings);
    if (!seesBookings)
        chkHistorical.setChecked(false);
}

void frmSecurityProfileSettings::applyRemovalRule() {
    chkRemoveEquipment.setChecked(false);
    chkRemoveEquipment.setEnabled(cboBookings.allowsChanges() && cboRoom.allowsChanges() &&
                                  cboEquipment.allowsChanges());
}

void frmSecurityProfileSettings::applyOverrideRule(bool overridesAll) {
    enableAll(!overridesAll, chkOverridePatron, chkOverrideItem);
    if (overridesAll) {
        chkOverridePatron.setChecked(true);
        chkOverrideItem.setChecked(true);
    }
}

} // namespace admin
