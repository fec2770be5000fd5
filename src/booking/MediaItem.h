#pragma once

#include <QString>

class Message;

/// A library item for a booking: a title, perhaps narrowed to a holdings record and to one item of it,
/// with the media type under which it is booked.
struct MediaItem {
    /// From a row with "MTID", "BI", "MI", "IM", "TITL", "MTY" and "IS".
    static MediaItem LoadFromResponse(const Message& row);

    bool IsSpecificItem() const { return ItemId != 0; }
    bool HasMediaType() const { return MediaTypeId != 0; }
    bool NeedsMediaType() const { return !HasMediaType(); }
    bool HasMfhd() const { return MfhdId != 0; }
    bool IsMfhd(int holdingsId) const { return MfhdId == holdingsId; }

    int BibId = 0;
    QString Title;
    int ItemId = 0; ///< 0 is any item.
    QString ItemStatus;
    int MfhdId = 0; ///< The holdings record; 0 is any.
    QString MediaType;
    int MediaTypeId = 0;

    // Only for the list of items with alerts.
    QString ItemDescription;
    QString StatusText;
};
