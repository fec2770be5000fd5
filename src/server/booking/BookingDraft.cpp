#include "server/booking/BookingDraft.h"

#include "server/availability/Resources.h"
#include "server/frame/Bounds.h"

namespace server {
namespace {

constexpr int kLongestHandling = 7 * kDay / kMinute;

/// An id that may be missing or 0; any other must be known.
int idOrNone(const Call& call, Tag tag, Sql table) {
    return call.optionalId(tag) ? call.id(tag, table) : 0;
}

int minutes(const Call& call, Tag tag) {
    return call.has(tag) ? call.number(tag, 0, kLongestHandling) : 0;
}

/// A request's equipment is a run of records, each an "EID" or an "ETI" with the fields that follow it.
QList<RequestFields> equipmentRecords(const Message& fields) {
    QList<Message> records;
    for (const Field& field : fields.fields()) {
        if (field.tag == "EID" || field.tag == "ETI")
            records.append(Message{field});
        else if (!records.isEmpty() && (field.tag == "EQIR" || field.tag == "IFL" || field.tag == "EMT"))
            records.last().add(field.tag, field.value);
    }
    return QList<RequestFields>(records.cbegin(), records.cend());
}

/// Which of the booking's media types a requested type is to play, where the request does not say:
/// one that calls for the type, and if possible one that has not got it yet.
int mediaTypePlayedBy(const Call& call, int equipmentTypeId, const QList<EquipmentEntry>& earlier) {
    int played = 0;
    for (const int mediaTypeId : call.numbers("MTID")) {
        if (!call.db.exists(
                "SELECT 1 FROM media_type_equipment WHERE media_type_id = ? AND equipment_type_id = ?",
                mediaTypeId, equipmentTypeId))
            continue;
        played = mediaTypeId;
        const auto playsIt = [&](const EquipmentEntry& entry) {
            return entry.mediaTypeId == mediaTypeId && entry.want.typeId == equipmentTypeId;
        };
        if (std::ranges::none_of(earlier, playsIt))
            break;
    }
    return played;
}

RoomWant readRoom(const Call& call, BookingType use) {
    if (call.optionalId("RID"))
        return {.roomId = call.id("RID", "room"), .use = use};
    return {.locationId = call.id("LOC", "location"),
            .typeId = idOrNone(call, "RTI", "room_type"),
            .capacity = call.has("RCA") ? call.number("RCA", 0) : 0,
            .compare = call.has("RCOP")
                           ? call.choice("RCOP", CapacityCompare::AtLeast, CapacityCompare::AtMost)
                           : CapacityCompare::AtLeast,
            .use = use};
}

} // namespace

QList<TimeRange> readRanges(const RequestFields& request) {
    const QList<QDateTime> starts = request.times("STIME");
    const QList<QDateTime> ends = request.times("ETIME");
    if (starts.isEmpty() || starts.size() > kMostRanges)
        refuseField("STIME");
    if (ends.size() != starts.size())
        refuseField("ETIME");

    QList<TimeRange> ranges;
    for (qsizetype index = 0; index < starts.size(); ++index) {
        if (ends[index] < starts[index])
            refuseField("ETIME");
        ranges.append({starts[index], ends[index]});
    }
    return ranges;
}

HandlingTimes readHandling(const Call& call) {
    return {minutes(call, "UTIME"), minutes(call, "CTIME")};
}

int readPatronGroup(const Call& call) {
    return call.flagOr("ADBK") ? 0 : idOrNone(call, "PGID", "patron_group");
}

ItemWant readItem(Store& db, const RequestFields& fields) {
    ItemWant want{fields.numberOr("IM"), fields.numberOr("BI"), fields.numberOr("MI"), fields.number("MTID")};
    if (want.itemId != 0) {
        std::tie(want.holdingId, want.mediaTypeId) =
            db.one<int, int>("SELECT holding_id, ifnull(media_type_id, ?) FROM item WHERE id = ?",
                             want.mediaTypeId, want.itemId);
    }
    if (want.holdingId != 0) {
        want.bibId =
            db.one<int>("SELECT bib_id FROM bib_holding WHERE holding_id = ? ORDER BY bib_id <> ?, bib_id",
                        want.holdingId, want.bibId);
    }
    if (!db.has("media_type", want.mediaTypeId))
        fail("there is no such media type");
    return want;
}

QList<ItemWant> readItems(const Call& call) {
    QList<ItemWant> items;
    for (const RequestFields& record : call.records({"MTID", "BI", "MI", "IM"})) {
        const ItemWant want = readItem(call.db, record);
        if (!call.db.has("bib", want.bibId))
            fail("there is no such title");
        if (want.isGeneric() || std::ranges::count(items, want.itemId, &ItemWant::itemId) == 0)
            items.append(want);
    }
    return items;
}

QList<EquipmentEntry> readEquipment(const Call& call) {
    QList<EquipmentEntry> entries;
    for (const RequestFields& record : equipmentRecords(call.fields())) {
        if (record.flagOr("EQIR"))
            continue;
        if (record.fields().has("EID")) {
            const EquipmentWant want{.equipmentId = record.number("EID", 1)};
            if (std::ranges::count(entries, want, &EquipmentEntry::want) == 0)
                entries.append(EquipmentEntry{.want = want});
            continue;
        }
        EquipmentEntry entry{.want = {.typeId = record.number("ETI")}};
        if (!call.db.has("equipment_type", entry.want.typeId))
            fail("there is no such equipment type");
        if (record.flagOr("IFL"))
            entry.mediaTypeId = record.numberOr("EMT", mediaTypePlayedBy(call, entry.want.typeId, entries));
        entries.append(entry);
    }
    resolveInRoom(call.db, call.numberOr("RID"), entries);
    return entries;
}

void resolveInRoom(Store& db, int roomId, QList<EquipmentEntry>& entries) {
    entries.removeIf([&](const EquipmentEntry& entry) {
        return db.exists("SELECT 1 FROM equipment WHERE id = ? AND room_id = ?", entry.want.equipmentId,
                         roomId);
    });
    for (EquipmentEntry& entry : entries) {
        for (const int id : db.all<int>(
                 "SELECT id FROM equipment WHERE room_id = ? AND +equipment_type_id = ? AND group_id IS NULL",
                 roomId, entry.want.typeId)) {
            const bool isSpokenFor = std::ranges::count(entries, id, &EquipmentEntry::inRoomId) > 0;
            if (!isSpokenFor && !blockingStatusOf(db, ResourceKind::Equipment, id)) {
                entry.inRoomId = id;
                break;
            }
        }
    }
}

BookingDraft readDraft(const Call& call) {
    for (const Tag tag : {"MTID", "EID", "ETI"}) {
        if (call.fields().texts(tag).size() > kMostLines)
            refuseField(tag);
    }
    BookingDraft draft;
    draft.type = call.choice("BTID", BookingType::ScheduledRoom, BookingType::Pickup);
    if (!call.flagOr("ADBK")) {
        draft.patronId = call.id("PID", "patron");
        draft.patronGroupId = call.id("PGID", "patron_group");
    }
    draft.pickupPatronId = idOrNone(call, "PPID", "patron");
    if (draft.type != BookingType::Pickup)
        draft.room = readRoom(call, draft.type);
    else if (call.optionalId("RID"))
        refuseField("RID");
    else
        draft.pickupLocationId = call.id("LOC", "location");
    draft.items = readItems(call);
    draft.equipment = readEquipment(call);
    draft.handling = readHandling(call);
    draft.setupStaffId = idOrNone(call, "ODE", "patron");
    draft.cleanupStaffId = idOrNone(call, "OPU", "patron");
    draft.fromWizard = call.flagOr("WIZ");
    draft.note = call.textOr("SCHCOM");
    return draft;
}

QList<Want> wantsOf(const QList<EquipmentEntry>& entries) {
    QList<Want> wants;
    for (const EquipmentEntry& entry : entries) {
        if (entry.inRoomId == 0)
            wants.append(entry.want);
    }
    return wants;
}

QList<Want> wantsOf(const QList<ItemWant>& items) {
    return QList<Want>(items.cbegin(), items.cend());
}

} // namespace server
