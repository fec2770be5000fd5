#pragma once

class Message;

// What the operator may do at the desk chosen at log-in. Nothing changes until the next log-in.

inline bool gCanAddEquipment = false;
inline bool gCanDeleteEquipment = false;
inline bool gCanUpdateEquipment = false;
inline bool gCanViewEquipment = false;

inline bool gCanAddMaintenance = false;
inline bool gCanDeleteMaintenance = false;
inline bool gCanUpdateMaintenance = false;
inline bool gCanViewMaintenance = false;

inline bool gCanAddRoom = false;
inline bool gCanDeleteRoom = false;
inline bool gCanUpdateRoom = false;
inline bool gCanViewRoom = false;

inline bool gCanAddItem = false;
inline bool gCanDeleteItem = false;
inline bool gCanUpdateItem = false;
inline bool gCanViewItem = false;

inline bool gCanAddPatron = false;
inline bool gCanDeletePatron = false;
inline bool gCanUpdatePatron = false;
inline bool gCanViewPatron =
    false; ///< Browsing patrons and reading their notes; choosing one needs no right.
inline bool gCanViewPatronCounters = false; ///< Setting the counters; anyone may look at them.

inline bool gCanAddBooking = false;
inline bool gCanUpdateBooking = false;
inline bool gCanCancelBooking = false;
inline bool gCanViewBooking = false;
inline bool gCanViewBookingHistory = false;
inline bool gCanChargeBooking = false;
inline bool gCanDischargeBooking = false;
inline bool gCanQuickDischarge = false;
inline bool gCanRenewBooking = false;

inline bool gCanOverridePatron = false;
inline bool gCanOverrideItem = false;
inline bool gCanOverrideOther = false;
inline bool gCanChangeDueDate = false;

inline bool gCanAddFee = false;
inline bool gCanPayFee = false;
inline bool gCanAdjustFee = false;

inline bool gCanRemoveBookedEquipment = false;

// The operator may look at the area and do nothing else in it.
inline bool gEquipViewOnly = false;
inline bool gMaintViewOnly = false;
inline bool gRoomViewOnly = false;
inline bool gBookingViewOnly = false;

// The operator holds some right in the area.
inline bool gHasEquipmentAccess = false;
inline bool gHasMaintenanceAccess = false;
inline bool gHasRoomAccess = false;
inline bool gHasBookingAccess = false;

constexpr bool IsViewOnly(bool view, bool add, bool update, bool remove) {
    return view && !add && !update && !remove;
}

/// Sets every flag above from the server's answer, in which a code such as "BKADD" is granted by "Y".
void SetPrivilegeFlags(const Message& privileges);
