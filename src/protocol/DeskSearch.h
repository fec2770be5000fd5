#pragma once

/// "PURP" of "DESKFIND": open bookings can be charged, charged ones discharged.
enum class DeskPurpose { Charge = 0, Discharge = 1 };

/// "STYP" of "DESKFIND": what its text is.
enum class DeskSearchType {
    RequesterBarcode = 0,
    PickupPatronBarcode = 1,
    ConfirmationNumber = 2,
    MediaBarcode = 3,
    EquipmentBarcode = 4,
    PatronLastName = 5,
    ItemId = 6,
    EquipmentNumber = 7,
    CallNumber = 8,
};

/// "CNTY": the scheme to which a call number belongs.
enum class CallNumberType {
    LibraryOfCongress = 0,
    Dewey = 1,
    Nlm = 2,
    GovernmentDocuments = 3,
    Other = 8,
    Codoc = 999,
};
