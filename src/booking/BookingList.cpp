#include "booking/BookingList.h"

#include "platform/Formats.h"
#include "platform/Grid.h"
#include "protocol/Message.h"
#include "protocol/ServerTime.h"

namespace {

QString titleOf(const Message& booking) {
    const int items = booking.number("ICNT");
    if (items == 1)
        return booking.text("TITL");
    return items > 1 ? QStringLiteral("Multiple titles in booking") : QStringLiteral("No titles in booking");
}

} // namespace

QString requesterCell(const QString& name) {
    return name.trimmed().isEmpty() ? QStringLiteral("Administrative") : name;
}

QString bookingCell(const Message& booking, const QString& tag) {
    const auto moment = [&](Tag field) { return fromServerText(booking.text(field)); };
    if (tag == u"STIME" || tag == u"ETIME")
        return shortDate(moment(tag.toStdString()).date());
    if (tag == u"STIME2" || tag == u"ETIME2")
        return mediumTime(moment(tag.chopped(1).toStdString()).time());
    if (tag == u"Start Time24")
        return shortTime(moment("STIME").time());
    if (tag == u"End Time24")
        return shortTime(moment("ETIME").time());
    if (tag == u"REQ")
        return requesterCell(booking.text("REQ"));
    if (tag == u"TITL")
        return titleOf(booking);
    return booking.text(tag.toStdString());
}

int addBookingRow(Grid& grid, const Message& booking, const QVariant& data) {
    return grid.addTaggedRow([&](const QString& tag) { return bookingCell(booking, tag); }, data);
}

GridColumns bookingDetailColumns() {
    return {
        {"Requester", 2200, "REQ"},
        {"Confirmation #", 1500, "CNUM"},
        {"Title", 3000, "TITL"},
        {"Booking Type", 1400, "BTYP"},
        {"Delivery Room/Pickup Location", 2800, "DPL"},
        {"Equipment Count", 1300, "ECNT"},
        {"Item Count", 1000, "ICNT"},
    };
}
