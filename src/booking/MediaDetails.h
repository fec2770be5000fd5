#pragma once

#include "booking/MediaItem.h"
#include "protocol/Transport.h"

#include <QStringList>

#include <optional>

// What the catalogue knows of an item and of its holdings record.

struct ItemDetails {
    QString location;
    QString enumeration;
    QString chronology;
    QString year;
    QString copyNumber;
    int mediaTypeId = 0;
    QString mediaType;
    QString alerts; ///< The statuses that the operator is to be told of, joined by commas.
};

struct HoldingsDetails {
    QString location;
    QString callNumber;
};

/// The details of a specific item; empty ones after a failure. With the requester's patron group they
/// include the alerts, and the operator is told of a failure.
ItemDetails fetchItemDetails(const MediaItem& item, std::optional<int> patronGroupId);

/// Empty for an item without a holdings record, and after a failure, of which the operator is told.
HoldingsDetails fetchHoldingsDetails(const MediaItem& item);

/// What `fetchItemDetails` and `fetchHoldingsDetails` read, which may be asked ahead.
Transaction itemDetailsRead(const MediaItem& item, std::optional<int> patronGroupId);
Transaction holdingsDetailsRead(const MediaItem& item);
