#pragma once

#include "protocol/InventoryCodes.h"

#include <QString>

#include <optional>

/// A piece of equipment or a group that carries the barcode or number asked for.
struct EquipmentMatch {
    int id = 0;
    QString number;
    QString barcode;
    QString status;
    QString type;
    bool isGroup = false;
    int roomId = 0;
};

enum class LookupKind { Number = 1, Barcode = 2 };

/// The outcome of a look-up. It is true when there is a match.
struct LookupResult {
    enum Outcome { Found, NotFound, Cancelled };

    explicit operator bool() const { return outcome == Found; }

    Outcome outcome = NotFound;
    EquipmentMatch match;
};

/// Barcode or number, as the "Barcodes" preference has it.
LookupKind preferredLookup();

/// Asks the server who carries the barcode or number. It tells the operator when nothing does, and lets
/// the operator choose among several. The caller begins and ends the wait state.
LookupResult FindEquipment(LookupKind kind, const QString& text, LookupPurpose purpose);

/// "New Maintenance Record Setup": prompts until a piece is found or the operator gives up.
std::optional<EquipmentMatch> askForMaintenanceEquipment();
