#pragma once

// The numbers by which the programs and the server speak of bookings.

/// "BKRES".
enum class BookingStatus {
    Open = 0,
    Complete = 1,
    Unclaimed = 2,
    SystemCanceled = 3,
    OperatorCanceled = 4,
    Charged = 99,
    Overdue = 999, ///< Never stored: a charged booking reads so once its end has passed.
};

/// Whether the booking's material is with the patron.
constexpr bool isCharged(BookingStatus status) {
    return status == BookingStatus::Charged || status == BookingStatus::Overdue;
}

/// Whether the booking is over, one way or another, and holds nothing.
constexpr bool isHistorical(BookingStatus status) {
    return status != BookingStatus::Open && !isCharged(status);
}

/// "BTID".
enum class BookingType { ScheduledRoom = 1, Delivery = 2, Pickup = 3 };

/// "RCOP": how a generic room's capacity compares with the one asked for.
enum class CapacityCompare { AtLeast = 0, AtMost = 1 };

/// "VUF" of a patron who is over a limit.
enum class PatronLimit {
    Bookings = 1,
    LateReturns = 2,
    CancelledBookings = 3,
    UnclaimedBookings = 4,
    Fees = 5
};

/// "VD1" of an equipment status, "BKSTS" of a room status.
enum class StatusFinding { Warning = 1, NeedsOverride = 2 };

/// "KIND" of a row that tells of something a booking holds.
enum class ResourceKind { Room = 0, Equipment = 1, Item = 2 };

/// "QTYP": what the text of a quick discharge is.
enum class QuickDischargeType { MediaBarcode = 0, ItemId = 1, EquipmentBarcode = 2, EquipmentNumber = 3 };

/// A maximum that does not apply.
constexpr int kNoLimit = -1;
