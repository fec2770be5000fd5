#pragma once

#include <QString>

class Message;

/// One media or equipment entry of a booking in a summary.
struct BookingItem {
    /// From a row of "GETSEQ", and of "GETSITM".
    static BookingItem LoadEquipmentFromResponse(const Message& row);
    static BookingItem LoadMediaFromResponse(const Message& row);

    QString DueReturnText() const { return "Due Date: " + DueDate + "     Return Date:" + ReturnDate; }

    /// The item, the piece, the negated group or the requested type. Entries may share it.
    int Id = 0;
    QString Description;
    QString DueDate; ///< As the server sends it, like the return date.
    QString ReturnDate;
};
