#include "desk/BookingLines.h"

#include "desk/DeskRequests.h"

namespace {

struct LineList {
    std::string_view code;
    Tag idTag;
    ResourceKind kind;
    BookingItem (*read)(const Message&);
};

constexpr LineList kLists[] = {
    {"GETSITM", "MTID", ResourceKind::Item, BookingItem::LoadMediaFromResponse},
    {"GETSEQ", "EID", ResourceKind::Equipment, BookingItem::LoadEquipmentFromResponse},
};

} // namespace

std::optional<QList<BookingLine>> fetchBookingLines(int bookingId, const QString& caller) {
    QList<BookingLine> lines;
    for (const LineList& list : kLists) {
        if (!sendOrReport(list.code, {{"BOOKID", bookingId}, {"SC", true}}, caller))
            return {};
        for (const Message& row : gRequest.Rows(list.idTag))
            lines << BookingLine{list.read(row), list.kind, row.number("LINE"), row.flag("OUT"),
                                 row.text("BNO")};
    }
    return lines;
}

QString kindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Room: return "Room";
    case ResourceKind::Equipment: return "Equipment";
    case ResourceKind::Item: break;
    }
    return "Media";
}
