#pragma once

#include <QString>

// The fixed codes of the inventory. A library may add status types of its own beside these.

/// Status types of pieces and groups. Only charge and discharge apply the first two.
enum class EquipmentStatus { Charged = 1, InMaintenance = 2, NotCharged = 6 };

/// Status types of rooms. Every room is "Available" underneath whatever else is applied to it.
enum class RoomStatus { Available = 1 };

/// The note types whose notes pop up when the thing is booked, charged or discharged: "PTYP" of "GETPMSG".
enum class EquipmentNote { Schedule = 1, Charge = 2, Discharge = 3 };
enum class RoomNote { Schedule = 1, Charge = 7, Discharge = 8 };

enum class BarcodeStatus { Active = 1, Inactive = 2 };

/// The kind of record whose deletion "VERDELE" checks, its "VTY".
enum class DeletableKind { Room = 0, Equipment = 1, Group = 2 };

/// What a look-up by barcode or number is for, the "EPT" of "GETIBYB".
enum class LookupPurpose {
    Maintenance = 1, ///< Finds pieces only.
    GroupMember = 2, ///< Finds pieces only.
    Any = 3,         ///< Finds pieces and groups.
};

// Replies name a record's status, so the windows know the fixed ones by their names.
inline const QString kStatusAvailable = QStringLiteral("Available");
inline const QString kStatusCharged = QStringLiteral("Charged");
inline const QString kStatusNotCharged = QStringLiteral("Not Charged");
inline const QString kStatusInMaintenance = QStringLiteral("In Maintenance");
