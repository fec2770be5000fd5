#include "core/Privileges.h"

#include "core/FormUtilities.h"
#include "protocol/Message.h"
#include "protocol/RightCodes.h"

namespace {

/// The flag that each privilege of the protocol's table sets, in the table's order.
struct Privilege {
    Right right;
    bool* flag;
};

constexpr Privilege kFlags[] = {
    {Right::AddEquipment, &gCanAddEquipment},
    {Right::DeleteEquipment, &gCanDeleteEquipment},
    {Right::UpdateEquipment, &gCanUpdateEquipment},
    {Right::ViewEquipment, &gCanViewEquipment},
    {Right::AddMaintenance, &gCanAddMaintenance},
    {Right::DeleteMaintenance, &gCanDeleteMaintenance},
    {Right::UpdateMaintenance, &gCanUpdateMaintenance},
    {Right::ViewMaintenance, &gCanViewMaintenance},
    {Right::AddRoom, &gCanAddRoom},
    {Right::DeleteRoom, &gCanDeleteRoom},
    {Right::UpdateRoom, &gCanUpdateRoom},
    {Right::ViewRoom, &gCanViewRoom},
    {Right::AddItem, &gCanAddItem},
    {Right::DeleteItem, &gCanDeleteItem},
    {Right::UpdateItem, &gCanUpdateItem},
    {Right::ViewItem, &gCanViewItem},
    {Right::AddPatron, &gCanAddPatron},
    {Right::DeletePatron, &gCanDeletePatron},
    {Right::UpdatePatron, &gCanUpdatePatron},
    {Right::ViewPatron, &gCanViewPatron},
    {Right::SetPatronCounters, &gCanViewPatronCounters},
    {Right::AddBooking, &gCanAddBooking},
    {Right::UpdateBooking, &gCanUpdateBooking},
    {Right::CancelBooking, &gCanCancelBooking},
    {Right::ViewBooking, &gCanViewBooking},
    {Right::ViewBookingHistory, &gCanViewBookingHistory},
    {Right::ChargeBooking, &gCanChargeBooking},
    {Right::DischargeBooking, &gCanDischargeBooking},
    {Right::RenewBooking, &gCanRenewBooking},
    {Right::OverridePatron, &gCanOverridePatron},
    {Right::OverrideItem, &gCanOverrideItem},
    {Right::OverrideOther, &gCanOverrideOther},
    {Right::ChangeDueDate, &gCanChangeDueDate},
    {Right::AddFee, &gCanAddFee},
    {Right::PayFee, &gCanPayFee},
    {Right::AdjustFee, &gCanAdjustFee},
    {Right::RemoveBookedEquipment, &gCanRemoveBookedEquipment},
};

void setArea(bool& viewOnly, bool& access, bool view, bool add, bool update, bool remove) {
    viewOnly = IsViewOnly(view, add, update, remove);
    access = view || add || update || remove;
}

constexpr bool isEveryPrivilegeFlagged() {
    if (std::size(kFlags) != kPrivileges.size())
        return false;
    for (std::size_t index = 0; index < kPrivileges.size(); ++index)
        if (kFlags[index].right != kPrivileges[index].right)
            return false;
    return true;
}
static_assert(isEveryPrivilegeFlagged(), "each privilege of the protocol sets one flag");

} // namespace

void SetPrivilegeFlags(const Message& privileges) {
    for (const auto& [right, flag] : kFlags)
        *flag = YNToBool(privileges.text(privilegeCode(right)));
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
