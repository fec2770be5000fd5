#pragma once

#include "protocol/Message.h"

#include <array>
#include <cstdint>

namespace server {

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

/// A set of rights. Where one is demanded, any one of its rights will do.
class Rights {
public:
    constexpr Rights() = default;
    constexpr Rights(Right right) : m_bits(std::uint64_t{1} << static_cast<int>(right)) {}

    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool hasAnyOf(Rights other) const { return (m_bits & other.m_bits) != 0; }
    constexpr bool isWithin(Rights other) const { return (m_bits & ~other.m_bits) == 0; }
    constexpr Rights& operator|=(Rights other) {
        m_bits |= other.m_bits;
        return *this;
    }
    constexpr bool operator==(const Rights&) const = default;

private:
    std::uint64_t m_bits = 0;
};

constexpr Rights operator|(Rights left, Rights right) {
    return left |= right;
}

constexpr Rights operator|(Right left, Right right) {
    return Rights(left) | right;
}

/// The demand of a transaction that every signed-on operator may send.
inline constexpr Rights kAnyOperator;

/// The two rights that come with sign-on, not with a desk.
inline constexpr Rights kAdministration = Right::Security | Right::Policies;

} // namespace server
