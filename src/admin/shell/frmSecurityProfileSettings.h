#pragma once

#include "admin/shell/SettingsDialog.h"
#include "protocol/RightCodes.h"

namespace admin {

/// How much a profile may do in one area. The level travels as four flags.
class AccessList : public ComboBox {
public:
    enum Level { NoAccess, View, ViewAddUpdate, Everything };

    /// `lastActivity` is what the highest level adds.
    explicit AccessList(const QString& lastActivity = "Delete");

    /// The four privileges whose flags the level sets.
    BoundField boundTo(Right viewing, Right adding, Right updating, Right removing);
    bool allowsChanges() const { return index() >= ViewAddUpdate; }
};

/// The name and the rights of a security profile.
class frmSecurityProfileSettings : public SettingsDialog {
public:
    frmSecurityProfileSettings();

    AccessList& cboEquipment = control("cboEquipment");
    AccessList& cboMaintenance = control("cboMaintenance");
    AccessList& cboRoom = control("cboRoom");
    AccessList& cboItem = control("cboItem");
    AccessList& cboPatron = control("cboPatron");
    AccessList& cboBookings = control("cboBookings", "Cancel");
    CheckBox& chkPatronCounters = control("chkPatronCounters", "Set Counters?");
    CheckBox& chkHistorical = control("chkBooking(0)", "View Historical?");
    CheckBox& chkCharge = control("chkBooking(1)", " Charge?");
    CheckBox& chkDischarge = control("chkBooking(2)", "  Discharge?");
    CheckBox& chkRenew = control("chkBooking(3)", " Renew?");
    CheckBox& chkOverridePatron = control("chkBooking(4)", "Block Override - Patron?");
    CheckBox& chkOverrideItem = control("chkBooking(5)", " Block Override - Item?");
    CheckBox& chkOverrideAll = control("chkBooking(6)", "  Block Override - All?");
    CheckBox& chkDischargeDate = control("chkBooking(7)", "Change Discharge Date/Time?");
    CheckBox& chkRemoveEquipment = control("chkBooking(8)", "Remove equipment from booked rooms?");

private:
    FieldTable fields();
    void applyBookingsRule();
    void applyRemovalRule();
    void applyOverrideRule(bool overridesAll);
};

} // namespace admin
