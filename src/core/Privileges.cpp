#include "core/Privileges.h"

#include "core/FormUtilities.h"
#include "protocol/Message.h"

namespace {

struct Privilege {
    Tag code;
    bool* flag;
};

constexpr Privilege kPrivileges[] = {
    {"EQADD", &gCanAddEquipment},
    {"EQDEL", &gCanDeleteEquipment},
    {"EQUPD", &gCanUpdateEquipment},
    {"EQV", &gCanViewEquipment},
    {"EQMADD", &gCanAddMaintenance},
    {"EQMDEL", &gCanDeleteMaintenance},
    {"EQMUPD", &gCanUpdateMaintenance},
    {"EQMV", &gCanViewMaintenance},
    {"RMADD", &gCanAddRoom},
    {"RMDEL", &gCanDeleteRoom},
    {"RMUPD", &gCanUpdateRoom},
    {"RMV", &gCanViewRoom},
    {"ITADD", &gCanAddItem},
    {"ITDEL", &gCanDeleteItem},
    {"ITUPD", &gCanUpdateItem},
    {"ITV", &gCanViewItem},
    {"PAADD", &gCanAddPatron},
    {"PADEL", &gCanDeletePatron},
    {"PAUPD", &gCanUpdatePatron},
    {"PAV", &gCanViewPatron},
    {"PACOU", &gCanViewPatronCounters},
    {"BKADD", &gCanAddBooking},
    {"BKUPD", &gCanUpdateBooking},
    {"BKCAN", &gCanCancelBooking},
    {"BKV", &gCanViewBooking},
    {"BKVHI", &gCanViewBookingHistory},
    {"BKCHA", &gCanChargeBooking},
    {"BKDIS", &gCanDischargeBooking},
    {"BKREN", &gCanRenewBooking},
    {"OVPAT", &gCanOverridePatron},
    {"OVITM", &gCanOverrideItem},
    {"OVOTR", &gCanOverrideOther},
    {"CHDDA", &gCanChangeDueDate},
    {"FEADD", &gCanAddFee},
    {"FEPAY", &gCanPayFee},
    {"FEADJ", &gCanAdjustFee},
    {"EBM", &gCanRemoveBookedEquipment},
};

void setArea(bool& viewOnly, bool& access, bool view, bool add, bool update, bool remove) {
    viewOnly = IsViewOnly(view, add, update, remove);
    access = view || add || update || remove;
}

} // namespace

void SetPrivilegeFlags(const Message& privileges) {
    for (const auto& [code, flag] : kPrivileges)
        *flag = YNToBool(privileges.text(code));
    gCanQuickDischarge = gCanDischargeBooking;

    setArea(gEquipViewOnly, gHasEquipmentAccess, gCanViewEquipment, gCanAddEquipment, gCanUpdateEquipment,
            gCanDeleteEquipment);
    setArea(gMaintViewOnly, gHasMaintenanceAccess, gCanViewMaintenance, gCanAddMaintenance,
            gCanUpdateMaintenance, gCanDeleteMaintenance);
    setArea(gRoomViewOnly, gHasRoomAccess, gCanViewRoom, gCanAddRoom, gCanUpdateRoom, gCanDeleteRoom);
    setArea(gBookingViewOnly, gHasBookingAccess, gCanViewBooking, gCanAddBooking, gCanUpdateBooking,
            gCanCancelBooking);
    gHasBookingAccess |=
        gCanViewBookingHistory || gCanChargeBooking || gCanDischargeBooking || gCanRenewBooking;
}
