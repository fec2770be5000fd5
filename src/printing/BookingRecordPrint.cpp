#include "core/FormUtilities.h"
#include "printing/BookingSheet.h"
#include "printing/RecordDocument.h"
#include "protocol/ServerTime.h"

namespace {

using enum Document::Style;

constexpr int kBodyPoints = 10;
constexpr int kEquipmentPoints = 8;
constexpr int kMediaPoints = 6;
const Document::Twips kEquipmentColumns{2500, 3500, 1800};

QString indented(int blanks, const QString& text) {
    return QString(blanks, u' ') + text;
}

void addAddress(Document& document, const Message& patron) {
    document.blankLine();
    if (const QString first = patron.text("A1"); !first.isEmpty())
        document.paragraph("Address: " + first);
    for (const Tag tag : {"A2", "A3", "A4", "A5"})
        if (const QString line = patron.text(tag); !line.isEmpty())
            document.paragraph(indented(14, line));
    document.paragraph("City/State/Zip: " + patron.text("CY") + ", " + patron.text("SP") + u' ' +
                       patron.text("ZP"));
    document.paragraph("Phone Number: " + patron.text("PH"));
}

void addPatrons(Document& document, const BookingSheet& sheet) {
    if (sheet.isAdministrative)
        return document.paragraph("Requester: Administrative Booking");
    document.paragraph("Requester: " + sheet.requester);
    document.paragraph("Pick-up Patron: " + sheet.pickupPatron);
    document.paragraph("Patron Group: " + sheet.patronGroup);
    if (sheet.requesterDetails)
        addAddress(document, *sheet.requesterDetails);
}

void addSchedule(RecordDocument& document, const BookingSheet& sheet) {
    document.blankLine();
    document.section("Schedule");
    document.paragraph("Single Booking", Italic);
    document.blankLine();
    document.labelTable({1500, 2000, 1500, 2000},
                        {{"Date Needed: ", sheet.needDate, "Date Finished: ", sheet.finishDate},
                         {"Time Needed: ", sheet.needTime, "Time Finished: ", sheet.finishTime}});
    if (!sheet.ranges.isEmpty()) {
        document.paragraph("Multiple Bookings", Italic);
        document.blankLine();
        document.table({2000, 2000, 2000, 2000}, {"Need Date", "Finish Date", "Need Time", "Finish Time"},
                       sheet.ranges);
    }
    document.blankLine();
}

void addMedia(RecordDocument& document, const QList<BookingSheet::Item>& items) {
    if (items.isEmpty())
        return;
    QList<QStringList> rows;
    for (const BookingSheet::Item& item : items) {
        const QString copy = item.copyNumber == 0 ? QString() : "C." + QString::number(item.copyNumber);
        const QStringList shelfMark{item.callNumber, item.enumeration, item.chronology, item.year, copy};
        rows.append(
            QStringList{item.title, item.status, item.location, item.mediaType, shelfMark.join("   ")});
    }
    document.section("Media");
    document.setPoints(kMediaPoints);
    document.table({3200, 1200, 2000, 1800, 4500},
                   {"Title", "Status", "Location", "Media Type", "Call Number"}, rows);
    document.setPoints(kBodyPoints);
}

void addRoom(RecordDocument& document, const BookingSheet& sheet) {
    static const QStringList kHeadings{"Deliver", "Library / Media Center Scheduled Room", "Pick-Up"};
    document.blankLine();
    document.section(sheet.roomOption ? kHeadings.at(static_cast<int>(*sheet.roomOption)) : QString());
    document.paragraph(sheet.room);
    document.blankLine();
}

void addEquipment(RecordDocument& document, const BookingSheet& sheet) {
    struct List {
        const char* title;
        QStringList captions; ///< Pieces have them; a list of types has a bold title instead.
        QList<QStringList> rows;
    };
    List mediaTypes{"Media Item Types for Booking"};
    for (const BookingSheet::MediaType& mediaType : sheet.mediaTypes) {
        mediaTypes.rows << QStringList{indented(5, mediaType.name)};
        for (const QString& type : mediaType.chosenEquipmentTypes)
            mediaTypes.rows << QStringList{indented(10, type)};
    }
    List requested{"Equipment and Equipment Group Types"};
    for (const QString& type : sheet.requestedTypes)
        requested.rows << QStringList{indented(5, type)};

    QList<List> lists{
        {"In-Room Equipment", sheet.pieceCaptions, sheet.inRoomEquipment},
        {"Specific Equipment and Equipment Groups", sheet.pieceCaptions, sheet.specificEquipment},
        mediaTypes,
        requested};
    lists.removeIf([](const List& list) { return list.rows.isEmpty(); });
    if (!lists.isEmpty())
        document.section("Equipment");
    document.setPoints(kEquipmentPoints);
    for (const List& list : lists) {
        document.keepTogether(3);
        document.paragraph(list.title, list.captions.isEmpty() ? Bold : Regular);
        document.listTable(kEquipmentColumns, list.captions, list.rows);
    }
    document.blankLine();
    document.setPoints(kBodyPoints);
}

void addNote(RecordDocument& document, const QString& note) {
    if (note.isEmpty())
        return;
    document.section("Notes");
    document.paragraph(note);
    document.blankLine();
}

void addStaff(RecordDocument& document, const BookingSheet& sheet) {
    const QString setup = sheet.setupStaff.isEmpty() ? kNoneText : sheet.setupStaff;
    const QString cleanup = sheet.cleanupStaff.isEmpty() ? kNoneText : sheet.cleanupStaff;
    if (setup == kNoneText && cleanup == kNoneText)
        return;
    document.section("Staff");
    document.paragraph("Setup Staff: " + setup);
    document.paragraph("Clean-up Staff: " + cleanup);
    document.blankLine();
}

} // namespace

void PrintBookingRecord(const BookingSheet& sheet) {
    const std::optional<Message>& details = sheet.requesterDetails;
    RecordDocument document(sheet.caption, "Patron Information");
    addPatrons(document, sheet);
    addSchedule(document, sheet);
    addMedia(document, sheet.items);
    addRoom(document, sheet);
    addEquipment(document, sheet);
    addNote(document, sheet.note);
    addStaff(document, sheet);
    document.properties(sheet.stamps);
    document.finish(4,
                    {"Booked: " + Document::stampText(fromServerText(details ? details->text("UDT") : ""))});
}
