#pragma once

#include <QChar>

// The numbers by which the programs and the server speak of a search, "FIND".

/// "SRCHFOR".
enum class SearchFor { Bookings = 1, Equipment = 2, Groups = 3, Rooms = 4, Maintenance = 5, Patrons = 6 };

/// "SRCHLOC".
enum class SearchIn {
    Nowhere = 0,
    Inventory = 1,
    Groups = 2,
    Rooms = 3, ///< Those that are not for storage; in a search for rooms, those that are booked.
    Bookings = 4,
    PatronFile = 5,
    StorageRooms = 6,
};

/// "SRCHTAG". Each is followed by its "SRCHVAL", except `Historical`.
enum class Criterion {
    EquipmentType = 1,
    Number = 2,
    Manufacturer = 3,
    Location = 4,
    Model = 5,
    Status = 6,
    Date = 7,
    FirstDate = 8,
    LastDate = 9,
    Historical = 10,
    ConfirmationNumber = 11,
    Room = 12,
    GroupType = 13,
    Staff = 14,
    Capacity = 15, ///< ">=" or "<=", and a number.
    DetailType = 16,
    Barcode = 17,
    RoomName = 18,
    InstitutionId = 20,
    RoomType = 21,
    LastName = 22,
    MiddleName = 23,
    FirstName = 24,
    AvailableAt = 25,
    MediaBarcode = 26,
    BibIds = 27, ///< Separated by commas, as are `HoldingIds`.
    SerialNumber = 28,
    PatronBarcode = 29,
    HoldingIds = 30,
};

/// At the end of a text criterion, stands for any ending.
constexpr QChar kTruncationMark = u'?';
