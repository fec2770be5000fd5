#pragma once

// The rights that the server judges, and the codes under which sign-on reports the privileges at a desk.

#include "protocol/Message.h"

#include <array>

/// What an operator may do: the privileges at a desk, then the two rights of administration.
enum class Right {
    AddEquipment,
    DeleteEquipment,
    UpdateEquipment,
    ViewEquipment,
    AddMaintenance,
    DeleteMaintenance,
    UpdateMaintenance,
    ViewMaintenance,
    AddRoom,
    DeleteRoom,
    UpdateRoom,
    ViewRoom,
    AddItem,
    DeleteItem,
    UpdateItem,
    ViewItem,
    AddPatron,
    DeletePatron,
    UpdatePatron,
    ViewPatron,
    SetPatronCounters,
    AddBooking,
    UpdateBooking,
    CancelBooking,
    ViewBooking,
    ViewBookingHistory,
    ChargeBooking,
    DischargeBooking,
    RenewBooking,
    OverridePatron,
    OverrideItem,
    OverrideOther,
    ChangeDueDate,
    AddFee,
    PayFee,
    AdjustFee,
    RemoveBookedEquipment,
    Security,
    Policies,
};

/// A right with the tag that names it in a message.
struct RightCode {
    Right right;
    Tag code;
    /// The tag of its flag in a security profile, as Tolvane edits it. The fee privileges have none, and
    /// a save of a profile leaves them as they are.
    Tag profileFlag = {};
};

/// The privileges at a desk.
inline constexpr auto kPrivileges = std::to_array<RightCode>({
    {Right::AddEquipment, "EQADD", "EA"},
    {Right::DeleteEquipment, "EQDEL", "ED"},
    {Right::UpdateEquipment, "EQUPD", "EU"},
    {Right::ViewEquipment, "EQV", "EV"},
    {Right::AddMaintenance, "EQMADD", "MA"},
    {Right::DeleteMaintenance, "EQMDEL", "MD"},
    {Right::UpdateMaintenance, "EQMUPD", "MU"},
    {Right::ViewMaintenance, "EQMV", "MV"},
    {Right::AddRoom, "RMADD", "RA"},
    {Right::DeleteRoom, "RMDEL", "RD"},
    {Right::UpdateRoom, "RMUPD", "RU"},
    {Right::ViewRoom, "RMV", "RV"},
    {Right::AddItem, "ITADD", "IA"},
    {Right::DeleteItem, "ITDEL", "IX"},
    {Right::UpdateItem, "ITUPD", "IU"},
    {Right::ViewItem, "ITV", "IV"},
    {Right::AddPatron, "PAADD", "PA"},
    {Right::DeletePatron, "PADEL", "PD"},
    {Right::UpdatePatron, "PAUPD", "PU"},
    {Right::ViewPatron, "PAV", "PV"},
    {Right::SetPatronCounters, "PACOU", "PC"},
    {Right::AddBooking, "BKADD", "BA"},
    {Right::UpdateBooking, "BKUPD", "BU"},
    {Right::CancelBooking, "BKCAN", "BC"},
    {Right::ViewBooking, "BKV", "BV"},
    {Right::ViewBookingHistory, "BKVHI", "BVH"},
    {Right::ChargeBooking, "BKCHA", "BCH"},
    {Right::DischargeBooking, "BKDIS", "BD"},
    {Right::RenewBooking, "BKREN", "BR"},
    {Right::OverridePatron, "OVPAT", "BBP"},
    {Right::OverrideItem, "OVITM", "BBI"},
    {Right::OverrideOther, "OVOTR", "BBO"},
    {Right::ChangeDueDate, "CHDDA", "BCD"},
    {Right::AddFee, "FEADD"},
    {Right::PayFee, "FEPAY"},
    {Right::AdjustFee, "FEADJ"},
    {Right::RemoveBookedEquipment, "EBM", "EBM"},
});

/// The code of a privilege at a desk; empty for a right of administration.
constexpr Tag privilegeCode(Right right) {
    for (const RightCode& each : kPrivileges)
        if (each.right == right)
            return each.code;
    return {};
}

/// The tag of a privilege's flag in a security profile; empty where it has none.
constexpr Tag profileFlag(Right right) {
    for (const RightCode& each : kPrivileges)
        if (each.right == right)
            return each.profileFlag;
    return {};
}
