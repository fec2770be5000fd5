#include "server/availability/Resources.h"

#include "protocol/InventoryCodes.h"
#include "server/booking/BookingStates.h"
#include "server/store/StructOf.h"

namespace server {
namespace {

/// The questions about one kind of thing, each with its id as ?1.
struct Queries {
    Sql description;
    Sql statuses;
    Sql loan;
};

static_assert(int(RoomStatus::Available) == 1 && int(EquipmentStatus::Charged) == 1 &&
              int(EquipmentStatus::NotCharged) == 6);

constexpr Queries kRoomQueries{
    "SELECT room_type_id, location_id, type_name, label, '', is_storage FROM room_listing WHERE id = ?1",
    R"(SELECT t.id, t.name, t.blocks_booking, s.applied_at, s.note, s.room_id
         FROM room_status s JOIN room_status_type t ON t.id = s.status_type_id
        WHERE s.room_id = ?1 AND t.id <> 1 ORDER BY t.blocks_booking DESC, t.priority)",
    sqlText<R"(SELECT id, held_until FROM booking INDEXED BY booking_active_by_room
        WHERE room_id = ?1 AND )",
            kBookingHolds, R"( AND status <> 0)">};

constexpr Queries kEquipmentQueries{
    R"(SELECT equipment_type_id, location_id, type_name, number, barcode, in_storage
         FROM equipment_listing WHERE id = ?1)",
    R"(SELECT t.id, t.name, t.blocks_booking, s.applied_at, s.note, e.id
         FROM equipment e
        CROSS JOIN equipment_status s ON s.equipment_id = e.id
        CROSS JOIN equipment_status_type t ON t.id = s.status_type_id
        WHERE (e.id = ?1 OR e.group_id = ?1) AND t.id NOT IN (1, 6)
        ORDER BY t.blocks_booking DESC, t.priority, e.id)",
    sqlText<R"(SELECT b.id, b.held_until FROM booking_equipment l JOIN booking b ON b.id = l.booking_id
        WHERE l.)",
            kLineOut, R"( AND l.equipment_id IN (SELECT ?1
                                       UNION ALL SELECT group_id FROM equipment WHERE id = ?1
                                       UNION ALL SELECT id FROM equipment WHERE group_id = ?1))">};

constexpr Queries kItemQueries{
    R"(SELECT i.media_type_id, i.location_id, m.name,
              (SELECT b.title FROM bib_holding h JOIN bib b ON b.id = h.bib_id WHERE h.holding_id = i.holding_id),
              i.barcode, 0
         FROM item i LEFT JOIN media_type m ON m.id = i.media_type_id WHERE i.id = ?1)",
    R"(SELECT t.id, t.name, t.blocks_booking, '', '', s.item_id
         FROM item_status s JOIN item_status_type t ON t.id = s.status_type_id
        WHERE s.item_id = ?1 ORDER BY t.blocks_booking DESC, t.priority)",
    sqlText<R"(SELECT b.id, b.held_until FROM booking_item l JOIN booking b ON b.id = l.booking_id
        WHERE l.)",
            kLineOut, R"( AND l.item_id = ?1)">};

const Queries& queriesOf(ResourceKind kind) {
    return kind == ResourceKind::Room   ? kRoomQueries
           : kind == ResourceKind::Item ? kItemQueries
                                        : kEquipmentQueries;
}

} // namespace

Resource describe(Store& db, ResourceKind kind, int id) {
    return structOf<Resource>(
        db.one<int, int, QString, QString, QString, bool>(queriesOf(kind).description, id));
}

QList<AppliedStatus> statusesOf(Store& db, ResourceKind kind, int id) {
    QList<AppliedStatus> statuses;
    for (const auto& row : db.all<int, QString, bool, QString, QString, int>(queriesOf(kind).statuses, id))
        statuses.append(structOf<AppliedStatus>(row));
    return statuses;
}

std::optional<AppliedStatus> blockingStatusOf(Store& db, ResourceKind kind, int id) {
    const AppliedStatus first = statusesOf(db, kind, id).value(0);
    return first.blocks ? std::optional(first) : std::nullopt;
}

std::optional<Loan> loanOf(Store& db, ResourceKind kind, int id) {
    const auto loan = db.maybe<int, Seconds>(queriesOf(kind).loan, id);
    return loan ? std::optional(structOf<Loan>(*loan)) : std::nullopt;
}

} // namespace server
