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
};

/// The privileges at a desk.
inline constexpr auto kPrivileges = std::to_array<RightCode>({
    {Right::AddEquipment, "EQADD"},
    {Right::DeleteEquipment, "EQDEL"},
    {Right::UpdateEquipment, "EQUPD"},
    {Right::ViewEquipment, "EQV"},
    {Right::AddMaintenance, "EQMADD"},
    {Right::DeleteMaintenance, "EQMDEL"},
    {Right::UpdateMaintenance, "EQMUPD"},
    {Right::ViewMaintenance, "EQMV"},
    {Right::AddRoom, "RMADD"},
    {Right::DeleteRoom, "RMDEL"},
    {Right::UpdateRoom, "RMUPD"},
    {Right::ViewRoom, "RMV"},
    {Right::AddItem, "ITADD"},
    {Right::DeleteItem, "ITDEL"},
    {Right::UpdateItem, "ITUPD"},
    {Right::ViewItem, "ITV"},
    {Right::AddPatron, "PAADD"},
    {Right::DeletePatron, "PADEL"},
    {Right::UpdatePatron, "PAUPD"},
    {Right::ViewPatron, "PAV"},
    {Right::SetPatronCounters, "PACOU"},
    {Right::AddBooking, "BKADD"},
    {Right::UpdateBooking, "BKUPD"},
    {Right::CancelBooking, "BKCAN"},
    {Right::ViewBooking, "BKV"},
    {Right::ViewBookingHistory, "BKVHI"},
    {Right::ChargeBooking, "BKCHA"},
    {Right::DischargeBooking, "BKDIS"},
    {Right::RenewBooking, "BKREN"},
    {Right::OverridePatron, "OVPAT"},
    {Right::OverrideItem, "OVITM"},
    {Right::OverrideOther, "OVOTR"},
    {Right::ChangeDueDate, "CHDDA"},
    {Right::AddFee, "FEADD"},
    {Right::PayFee, "FEPAY"},
    {Right::AdjustFee, "FEADJ"},
    {Right::RemoveBookedEquipment, "EBM"},
});

/// The code of a privilege at a desk; empty for a right of administration.
constexpr Tag privilegeCode(Right right) {
    for (const RightCode& each : kPrivileges)
        if (each.right == right)
            return each.code;
    return {};
}
