#include "server/booking/Findings.h"

#include "server/availability/Resources.h"
#include "server/booking/BookingDraft.h"
#include "server/store/StructOf.h"

namespace server {
namespace {

/// The numbers in which a kind of thing is refused.
struct Refusals {
    Status status;
    Status specificTaken;
    Status poolUsedUp;
    Status poolEmpty;
};

const Refusals& refusalsOf(ResourceKind kind) {
    using enum Status;
    static constexpr auto byKind = std::to_array<Refusals>({
        {RoomRefused, RoomBooked, NoRoomToAssign, NoRoomToAssign},
        {EquipmentRefused, EquipmentUnavailable, GenericEquipmentUnavailable, NoEquipmentInPolicy},
        {ItemsRefused, ItemUnavailable, GenericItemUnavailable, NoItemsInPolicy},
    });
    return byKind.at(static_cast<std::size_t>(kind));
}

/// The fields by which a report names what was wanted.
Message naming(Store& db, const Want& want) {
    if (const auto* item = std::get_if<ItemWant>(&want))
        return db.one("SELECT title TITL, ? IM FROM bib WHERE id = ?", item->itemId, item->bibId);
    if (const auto* room = std::get_if<RoomWant>(&want))
        return {{"RID", room->roomId}};
    const auto& equipment = std::get<EquipmentWant>(want);
    if (equipment.isGeneric())
        return {{"ETY", typeOf(db, want).name}, {"ENO", ""}, {"BNO", ""}};
    const Resource piece = describe(db, ResourceKind::Equipment, equipment.equipmentId);
    return {{"ETY", piece.typeName}, {"ENO", piece.name}, {"BNO", piece.barcode}};
}

void appendOnce(Rows& rows, const Message& row) {
    if (!rows.contains(row))
        rows.append(row);
}

} // namespace

Claimant readClaimant(const Call& call) {
    const int bookingId = call.numberOr("BOOKID");
    const int deskId = bookingId == 0
                           ? call.desk()
                           : call.db.one<int>("SELECT desk_location_id FROM booking WHERE id = ?", bookingId);
    return {.deskId = deskId, .patronGroupId = readPatronGroup(call), .bookingId = bookingId};
}

WantedType typeOf(Store& db, const Want& want) {
    const auto found = [&](Sql sql, const auto&... ids) {
        return structOf<WantedType>(db.one<int, QString>(sql, ids...));
    };
    if (const auto* item = std::get_if<ItemWant>(&want))
        return found("SELECT id, name FROM media_type WHERE id = ?", item->mediaTypeId);
    if (const auto* equipment = std::get_if<EquipmentWant>(&want)) {
        return found(R"(SELECT id, name FROM equipment_type
                         WHERE id = ifnull((SELECT equipment_type_id FROM equipment WHERE id = ?), ?))",
                     equipment->equipmentId, equipment->typeId);
    }
    const auto& room = std::get<RoomWant>(want);
    if (room.isGeneric())
        return {room.typeId, {}};
    return found("SELECT room_type_id, type_name FROM room_listing WHERE id = ?", room.roomId);
}

bool isPlaceAmiss(const Call& call, const DeskPolicy& policy, int locationId, Status reason) {
    if (policy.covers(locationId))
        return false;
    return reason == Status::LocationOutsidePolicy ||
           !call.db.exists(R"(SELECT 1 FROM security_profile_operator JOIN security_profile_location
                               USING (security_profile_id) WHERE operator_id = ? AND location_id = ?)",
                           call.session.operatorId, locationId);
}

void Findings::add(const Override& found, const QString& subject, const Message& details) {
    Overrides& overrides = m_call.session.overrides;
    if (m_judging == Judging::Save && overrides.allows(found, m_call.session.rights))
        return;
    if (m_judging == Judging::Validation)
        overrides.offer(found);
    appendOnce(m_overridable, Message{{"VUF", found.reason}, {subjectTag(), subject}}.append(details));
}

void Findings::addTooLong(const Override& found, const QString& subject, const LongestBooking& longest) {
    // The windows know the words for minutes, hours and days, and show any other unit as it comes.
    add(found, subject,
        longest.isTerm() ? Message{{"BKPER", 1}, {"BKINT", " term"}}
                         : Message{{"BKPER", longest.amount}, {"BKINT", longest.unit}});
}

void Findings::checkAvailability(Availability& availability, QList<Want> wants, const TimeRange& range,
                                 Span held) {
    // A particular thing has only one place to go, so those choose first.
    std::ranges::stable_sort(wants, {}, [](const Want& want) { return isGeneric(want); });
    for (const Want& want : wants) {
        if (!isGeneric(want) && m_kind != ResourceKind::Item) {
            const bool inStorage = describe(m_call.db, m_kind, unitOf(want)).inStorage;
            if (m_kind == ResourceKind::Equipment && !inStorage)
                refuse(Status::NotInStorageRoom);
            if (m_kind == ResourceKind::Room && inStorage)
                appendOnce(m_final, {{"VUF", Status::RoomNotAvailable}});
        }
        if (const auto conflict = availability.take(want, held))
            addUnavailable(want, *conflict, range);
    }
}

void Findings::checkNearness(Availability& availability, const QList<Want>& wants, Span held) {
    const Seconds warning = availability.policy().warningInterval;
    const Tag idTag = m_kind == ResourceKind::Item ? "IM" : m_kind == ResourceKind::Room ? "RID" : "EID";
    for (const Want& want : wants) {
        if (availability.rival(want, held, warning))
            add(aboutThing(Status::WithinWarningInterval, want), typeOf(m_call.db, want).name,
                {{idTag, unitOf(want)}});
    }
}

void Findings::addUnavailable(const Want& want, const Conflict& conflict, const TimeRange& range) {
    const Refusals& refusals = refusalsOf(m_kind);
    Message row = naming(m_call.db, want);
    if (isGeneric(want)) {
        appendOnce(m_final, {{"VUF", conflict.poolSize == 0 ? refusals.poolEmpty : refusals.poolUsedUp}});
        row.append({{"CNUM", ""},
                    {"STIME", toServerText(range.start)},
                    {"ETIME", toServerText(range.end)},
                    {"VD1", conflict.poolSize},
                    {"VD2", conflict.booked}});
    } else {
        appendOnce(m_final, {{"VUF", refusals.specificTaken}});
        row.append(
            m_call.db.one("SELECT confirmation_number CNUM, start_time STIME, end_time ETIME FROM booking "
                          "WHERE id = ?",
                          conflict.bookingId));
    }
    m_call.reply.addRow("CNUM", row);
}

void Findings::conclude(const QString& subject) {
    const QString& named = m_overridable.isEmpty() ? subject : *m_overridable.first().find(subjectTag());
    if (!named.isEmpty())
        m_call.reply.add(subjectTag(), named);
    if (m_call.replyRows("VUF", m_final + m_overridable) == 0)
        return;
    if (m_judging == Judging::Save && m_final.isEmpty())
        refuse(static_cast<Status>(m_overridable.first().number("VUF")));
    refuse(refusalsOf(m_kind).status);
}

} // namespace server
