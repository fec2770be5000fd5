#pragma once

#include "booking/BookingItem.h"
#include "protocol/BookingCodes.h"

#include <QList>

#include <optional>

/// One item, piece, group or requested type of a booking, as the desk handles it.
struct BookingLine : BookingItem {
    ResourceKind kind = ResourceKind::Item;
    int lineId = 0;
    bool isOut = false;
    QString barcode; ///< What tells two copies of a title apart.
};

/// The booking's media and then its equipment. Nothing when the server fails, which is reported.
std::optional<QList<BookingLine>> fetchBookingLines(int bookingId, const QString& caller);

/// "Media", "Equipment" or "Room".
QString kindName(ResourceKind kind);
