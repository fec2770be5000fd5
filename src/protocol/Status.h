#pragma once

#include <QtGlobal>

/// What the server answers to a transaction. The same numbers name the reasons within a refusal.
enum class Status : qint16 {
    Fatal = -999,
    NothingFound = -100,
    MissingField = -98, ///< The reply's "CANTREAD" names the field.
    OperationFailed = -97,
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
    PatronOverLimits = 110,
};

/// The status as the number that messages and logs show.
constexpr int toNumber(Status status) {
    return static_cast<int>(status);
}
