#pragma once

#include "booking/MediaItem.h"
#include "clientlib/RecordViewer.h"

class BookingForm;
class Grid;
struct HoldingsDetails;
struct ItemDetails;

// The rows of `faMedia` are a booking's media. These procedures alone change them, and so keep
// `MediaCount` in step.

/// Fetches the item's details and appends its row. The item takes the media type that the catalogue has.
void AddMediaItemRow(MediaItem& item, BookingForm& form);
/// Appends the row of an item whose details are at hand.
void appendMediaRow(BookingForm& form, const MediaItem& item, const ItemDetails& details,
                    const HoldingsDetails& holdings);

/// The operator removes a row. The last item of a media type takes that type's equipment with it.
void removeMediaRow(BookingForm& form, int row);
/// Takes out every row, to load the booking's lines again.
void clearMediaRows(BookingForm& form);

/// Whether a row has the item's four ids.
bool IsMediaInBooking(const MediaItem& item, BookingForm& form);

/// Adds "MTID", "BI", "MI" and "IM" of every row to the request.
void WriteMediaTags(BookingForm& form);

/// Shows the bibliographic or the holdings record of the current row.
void ShowMarcRecord(const Grid& faMedia, CatalogueRecord kind);
