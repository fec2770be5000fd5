// Charge and discharge, as the desk asks for them.

#include "protocol/InventoryCodes.h"
#include "server/availability/Resources.h"
#include "server/booking/BookingStates.h"
#include "server/booking/Circulation.h"
#include "server/frame/Routes.h"

#include <set>

namespace server {
namespace {

void replyBooking(Call& call, const StoredBooking& booking) {
    call.replyFields(
        R"(SELECT b.id BOOKID, b.confirmation_number CNUM, b.shown_status BKRES, b.update_stamp STAMP,
                               b.requester_name PATNM, ifnull(b.room_id, 0) RID,
                               (SELECT label FROM room_listing WHERE id = b.room_id) RNM,
                               (SELECT popup_note FROM patron_listing WHERE id = b.patron_id) PPN
                          FROM booking_listing b WHERE b.id = ?)",
        booking.id);
}

/// The row that tells of a line in the group `idTag`.
Message lineRow(Store& db, Tag idTag, const BookingLine& line) {
    return {{idTag, line.id}, {"KIND", line.kind()}, {"ID", line.unitId}, {"DESC", describeLine(db, line)}};
}

QString chargeNoteOf(Store& db, const BookingLine& line) {
    std::optional<QString> note;
    if (line.kind() == ResourceKind::Room) {
        note = db.maybe<QString>("SELECT text FROM room_note WHERE room_id = ? AND note_type_id = ?",
                                 line.unitId, RoomNote::Charge);
    } else if (line.kind() == ResourceKind::Equipment) {
        note =
            db.maybe<QString>("SELECT text FROM equipment_note WHERE equipment_id = ? AND note_type_id = ?",
                              line.unitId, EquipmentNote::Charge);
    }
    return note.value_or(QString());
}

void charge(Call& call) {
    StoredBooking booking = StoredBooking::load(call.db, call.number("BOOKID"));
    if (booking.status != BookingStatus::Open)
        refuse(isCharged(booking.status) ? Status::AlreadyCharged : Status::BookingChanged);
    if (call.replyRows("CHFA", chargeBooking(call.db, Clerk::of(call), booking)) > 0)
        refuse(Status::ChargeFailed);

    replyBooking(call, booking);
    for (const BookingLine& line : booking.lines) {
        if (line.isGeneric() && !line.inRoom) {
            const QString barcode = describe(call.db, line.kind(), line.unitId).barcode;
            call.reply.addRow("ASGN", lineRow(call.db, "ASGN", line).add("BNO", barcode));
        }
        if (const QString note = chargeNoteOf(call.db, line); !note.trimmed().isEmpty())
            call.reply.addRow("NOTE", lineRow(call.db, "NOTE", line).add("PMSG", note));
    }
}

/// What a discharge asks to take back.
struct Return {
    StoredBooking booking;
    QList<BookingLine> lines;
};

BookingLine lineOf(const StoredBooking& booking, ResourceKind kind, int lineId) {
    const auto line = std::ranges::find_if(
        booking.lines, [&](const BookingLine& some) { return some.kind() == kind && some.id == lineId; });
    if (line == booking.lines.end())
        fail(QStringLiteral("booking %1 has no line %2").arg(booking.id).arg(lineId));
    return *line;
}

Return tickedLines(const Call& call) {
    Return ticked{StoredBooking::load(call.db, call.number("BOOKID")), {}};
    if (!isCharged(ticked.booking.status))
        refuse(Status::NotCharged);
    for (const auto& [tag, kind] :
         {std::pair("ILID", ResourceKind::Item), {"ELID", ResourceKind::Equipment}}) {
        const QList<int> ids = call.numbers(tag);
        for (const int id : std::set(ids.begin(), ids.end()))
            ticked.lines.append(lineOf(ticked.booking, kind, id));
    }
    return ticked;
}

/// Finds the booking and the line of everything out that answers to a text.
Sql outLinesBy(QuickDischargeType type) {
    switch (type) {
    case QuickDischargeType::MediaBarcode:
        return sqlText<R"(SELECT l.booking_id, l.id FROM item i CROSS JOIN booking_item l ON l.item_id = i.id
                   WHERE i.barcode = ? AND l.)",
                       kLineOut>;
    case QuickDischargeType::ItemId:
        return sqlText<"SELECT booking_id, id FROM booking_item WHERE item_id = ? AND ", kLineOut>;
    case QuickDischargeType::EquipmentBarcode:
        return sqlText<
            R"(SELECT l.booking_id, l.id FROM equipment_barcode b CROSS JOIN booking_equipment l USING (equipment_id)
                   WHERE b.barcode = ? AND b.is_active AND l.)",
            kLineOut>;
    case QuickDischargeType::EquipmentNumber: break;
    }
    return sqlText<
        R"(SELECT l.booking_id, l.id FROM booking_equipment l CROSS JOIN equipment e ON e.id = l.equipment_id
               WHERE e.number = ? COLLATE FOLD AND l.)",
        kLineOut>;
}

Return scannedLine(const Call& call) {
    const auto type =
        call.choice("QTYP", QuickDischargeType::MediaBarcode, QuickDischargeType::EquipmentNumber);
    const auto matches = call.db.all<int, int>(outLinesBy(type), call.name("QTXT"));
    if (matches.size() != 1)
        refuse(matches.isEmpty() ? Status::NotCharged : Status::SeveralMatches);

    const auto [bookingId, lineId] = matches.first();
    const StoredBooking booking = StoredBooking::load(call.db, bookingId);
    const bool isItem = type == QuickDischargeType::MediaBarcode || type == QuickDischargeType::ItemId;
    return {booking, {lineOf(booking, isItem ? ResourceKind::Item : ResourceKind::Equipment, lineId)}};
}

void discharge(Call& call) {
    auto [booking, lines] = call.has("QTYP") ? scannedLine(call) : tickedLines(call);
    const QList<BookingLine> returned = dischargeLines(call.db, Clerk::of(call), booking, lines);
    const bool isComplete = booking.status == BookingStatus::Complete;
    if (lines.isEmpty() && !isComplete)
        refuseField("ILID");

    replyBooking(call, booking);
    call.reply.add("DONE", isComplete);
    for (const BookingLine& line : returned) {
        Message row = lineRow(call.db, "LINE", line);
        for (const AppliedStatus& status : statusesOf(call.db, line.kind(), line.unitId))
            row.add("SID", status.typeId);
        call.reply.addRow("LINE", row);
    }
}

} // namespace

void addChargeDeskRoutes(Routes& routes) {
    routes.write("CBK", Right::ChargeBooking, charge);
    routes.write("DBK", Right::DischargeBooking, discharge);
}

} // namespace server
