#pragma once

#include "printing/RecordSheet.h"

#include <QStringList>

// The detail prints of the inventory. The caller holds the wait state.

struct EquipmentSheet {
    QString caption;
    QString type;
    QString status;
    QString number;
    QString barcode;
    QString purchaseValue; ///< A decimal number, with or without a money field's signs; or empty.
    QString replacementValue;
    QString manufacturer;
    QString dealer;
    QString format;
    QString acquisitionDate;
    QString model;
    QString serial;
    QString location;
    QString room;
    QString group;
    QString currentlyAt;
    QList<RecordNote> notes;
    RecordStamps stamps;
    QString historicalBookings;
    QString historicalMaintenance;
};

struct GroupSheet {
    QString caption;
    QString type;
    QString number;
    QString barcode;
    QString location;
    QString room;
    QString currentlyAt;
    QString status;
    QString replacementValue;
    QList<QStringList> members; ///< Number or barcode, manufacturer, model, serial, format.
    QList<RecordNote> notes;
    RecordStamps stamps;
    QString historicalBookings;
};

struct RoomSheet {
    QString caption;
    QString type;
    QString location;
    QString number;
    QString name;
    bool isStorage = false;
    QString capacity;
    QString status;
    QList<QStringList> details;   ///< Detail type, details.
    QList<QStringList> equipment; ///< Number or barcode, type, status.
    QList<RecordNote> notes;
    RecordStamps stamps;
    QString historicalBookings;
};

struct MaintenanceSheet {
    QString caption;
    QString number;
    QString barcode;
    bool isInMaintenance = false;
    QString dateIn;
    QString dateOut;
    QString nextMaintenance;
    QList<QStringList> details; ///< Maintenance type, details.
    QString note;               ///< That of the Details tab.
    RecordStamps stamps;
    QString maintenanceNote; ///< That of the Properties tab.
};

void PrintEquipmentRecord(const EquipmentSheet& sheet);
void PrintGroupRecord(const GroupSheet& sheet);
void PrintRoomRecord(const RoomSheet& sheet);
void PrintMaintenanceRecord(const MaintenanceSheet& sheet);
