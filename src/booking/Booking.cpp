#include "booking/Booking.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "platform/Grid.h"

namespace {

QStringList dateAndTime(const QString& serverText) {
    return {ClientUtility::FormatDate(serverText), ClientUtility::FormatTime(serverText)};
}

/// Fills a list that is still empty. False when the request fails.
bool fetch(QList<BookingItem>& items, int bookingId, std::string_view code, Tag rowTag,
           BookingItem (*load)(const Message&)) {
    if (!items.isEmpty())
        return true;
    if (gRequest.Send(code, {{"BOOKID", bookingId}, {"SC", true}}) != Status::Ok)
        return false;
    for (const Message& row : gRequest.Rows(rowTag))
        items << load(row);
    return true;
}

} // namespace

Booking Booking::LoadFromResponse(const Message& row) {
    return {.BookingId = row.number("BOOKID"),
            .Status = StatusText(BookingStatus{row.number("BKRES")}),
            .Start = row.text("STIME"),
            .End = row.text("ETIME"),
            .ConfirmationNumber = row.text("CNUM"),
            .BookingType = row.text("BTYP"),
            .DeliveryPickupLocation = row.text("DPL"),
            .EquipmentCount = row.number("ECNT"),
            .ItemCount = row.number("ICNT")};
}

QString Booking::StatusText(BookingStatus code) {
    switch (code) {
    case BookingStatus::Complete: return "Complete";
    case BookingStatus::Unclaimed: return "Unclaimed";
    case BookingStatus::SystemCanceled:
    case BookingStatus::OperatorCanceled: return "Cancelled";
    case BookingStatus::Charged: return "Charged";
    case BookingStatus::Overdue: return "Overdue";
    default: return "Unknown";
    }
}

QString Booking::StartText() const {
    return dateAndTime(Start).join(" ");
}

QString Booking::EndText() const {
    return dateAndTime(End).join(" ");
}

void Booking::AddToGrid(Grid& grid) const {
    grid.addRow(QStringList{Status} << dateAndTime(Start) << Start << dateAndTime(End) << End
                                    << ConfirmationNumber << BookingType << DeliveryPickupLocation
                                    << QString::number(EquipmentCount) << QString::number(ItemCount),
                BookingId);
}

bool Booking::LoadItems() {
    const bool hasMedia = fetch(MediaItems, BookingId, "GETSITM", "MTID", BookingItem::LoadMediaFromResponse);
    const bool hasEquipment =
        fetch(EquipmentItems, BookingId, "GETSEQ", "EID", BookingItem::LoadEquipmentFromResponse);
    return !hasMedia || !hasEquipment;
}
