#pragma once

#include "booking/BookingItem.h"
#include "protocol/BookingCodes.h"

#include <QList>

class Grid;

/// One booking of a patron's summary. Its media and equipment are fetched when they are first needed.
class Booking {
public:
    /// From a row with "BOOKID", "BKRES", "STIME", "ETIME", "CNUM", "BTYP", "DPL", "ECNT" and "ICNT".
    static Booking LoadFromResponse(const Message& row);

    /// "Complete", "Cancelled" and so on; "Unknown" for a code without a name.
    static QString StatusText(BookingStatus code);

    /// The date, a blank and the time, as the operator reads them.
    QString StartText() const;
    QString EndText() const;

    /// Appends a row that carries the booking's id: status, start date, start time, start as the server's
    /// text, the same three for the end, confirmation number, type, place, equipment count, item count.
    void AddToGrid(Grid& grid) const;

    /// Fetches whichever of the two lists is still empty, without a message. True when a request failed.
    [[nodiscard]] bool LoadItems();

    int BookingId = 0;
    QString Status;
    QString Start; ///< The server's text, like the end.
    QString End;
    QString ConfirmationNumber;
    QString BookingType;
    QString DeliveryPickupLocation;
    int EquipmentCount = 0; ///< As the summary reports it, like the item count.
    int ItemCount = 0;
    QList<BookingItem> MediaItems;
    QList<BookingItem> EquipmentItems;
};
