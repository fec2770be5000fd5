#pragma once

#include <QtGlobal>

/// What the server answers to a transaction. The same numbers name the reasons within a refusal.
enum class Status : qint16 {
    Fatal = -999,
    NothingFound = -100,
    MissingField = -98, ///< The reply's "CANTREAD" names the field.
    OperationFailed = -97,
    /// The answer would be larger than the server sends (`wire::kMostAnswerBytes`); "LIBMSG" says so
    /// in the clerk's words. Nothing was changed that a read could change.
    AnswerTooLarge = -96,
    /// A write under an id that its desk has gone past, or of another code than the write recorded
    /// under that id: a late copy, which never runs.
    StaleRequest = -95,
    Ok = 0,
    DatabaseError = 1,
    DuplicateName = 7,
    DuplicateCode = 8,
    InUse = 20,

    BookingsExist = 100,
    ChangeStatusExists = 101,
    ExceptionsExist = 102,
    RoomInUse = 103,
    RoomNotAvailable = 104,
    PatronExpired = 105,
    BookingOccurring = 106,
    RoomBooked = 107,
    BarcodeNotActive = 108,
    HoldMail = 109,
    PatronOverLimits = 110, ///< "VUF" is the PatronLimit, "VD1" the maximum, "VD2" the patron's amount.
    EquipmentCharged = 114,
    ItemCharged = 115,
    OverEquipmentLimit = 118,
    OverItemLimit = 119,
    OverrideNotAuthorized = 120,

    // What stands in the way of a charge, and what the schedule monitor reports.
    ScheduledRoomOverdue = 121,
    DeliveryOverdue = 122,
    AlreadyCharged = 123,
    PickupOverdue = 124,
    EquipmentBooked = 125,
    ItemBooked = 126,
    ChargeTooEarly = 127,
    ChargeFailed = 128, ///< The reasons are the "CHFA" rows.
    DeliveryPickupOverdue = 129,
    ScheduledRoomPickupOverdue = 130,
    PickupDropOffOverdue = 131,
    DeliveryDropOffOverdue = 132,
    ScheduledRoomDeliveryOverdue = 133,
    NoRoomToAssign = 134,
    NoItemToAssign = 135,
    NoEquipmentToAssign = 136,
    EquipmentStatusWarning = 175,
    RoomStatusWarning = 176,
    ItemStatusWarning = 177,

    // The answers of the validations and of a save.
    SatisfiedByRoom = 137, ///< A success: the room's own equipment meets a request by type.
    PatronIdExpired = 144,
    CannotPickUp = 145,
    CannotDeliver = 146,
    EquipmentRefused = 149, ///< The reasons are the "VUF" rows, as for 150, 157, 167 and 185.
    ItemsRefused = 150,
    EquipmentStatus = 151,
    ScheduledRoomQuestion = 157,
    CalendarConflict = 167,
    NotInStorageRoom = 179,
    RangesOverlap = 181,
    RoomRefused = 185,

    // Reasons that can be overridden or confirmed.
    LocationOutsidePolicy = 138,
    RoomStatus = 147,
    RoomLongestBooking = 148,
    ItemStatus = 152,
    EquipmentBookedTooLong = 153,
    ItemBookedTooLong = 154,
    EquipmentNotAuthorized = 155,
    ItemNotAuthorized = 156,
    SecurityLocationOutsidePolicy = 184,
    WithinWarningInterval = 187,
    RoomBookedTooLong = 188,

    // Reasons that nobody can override.
    ItemUnavailable = 158,
    EquipmentUnavailable = 159,
    GenericEquipmentUnavailable = 160,
    GenericItemUnavailable = 161,
    NoItemsInPolicy = 162,
    NoEquipmentInPolicy = 163,
    Unavailable = 186,

    // The reasons of a calendar conflict.
    StartOutsideCalendars = 164,
    EndOutsideCalendars = 165,
    ClosedThatDay = 166,
    ClosedByException = 168,
    StartsBeforeOpening = 169,
    EndsAfterClosing = 170,
    StartsAfterClosing = 171,
    EndsBeforeOpening = 172,

    // Changes to the inventory that bookings depend on.
    ScheduledInBookings = 174,
    GroupBookingsUpdated = 182, ///< A success.
    MemberAndGroupScheduled = 183,

    // Numbers that mean something else to some transactions.
    GroupStatusForbids = EquipmentBooked,
    BookingChanged = ChangeStatusExists, ///< Another desk saved, charged or ended the booking meanwhile.
    NotCharged = NothingFound,           ///< A discharge finds nothing out.
    SeveralMatches = DuplicateCode,      ///< A quick discharge finds more than one.
};

/// The status as the number that messages and logs show.
constexpr int toNumber(Status status) {
    return static_cast<int>(status);
}

/// Whether the transaction was carried out. Two statuses say so with a remark.
constexpr bool isSuccess(Status status) {
    return status == Status::Ok || status == Status::SatisfiedByRoom ||
           status == Status::GroupBookingsUpdated;
}
