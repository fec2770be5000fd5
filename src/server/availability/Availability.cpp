#include "server/availability/Availability.h"

// The queries name their indexes and the order of their joins: they must touch only the open and
// charged bookings, however many past ones there are and whatever the planner believes.

namespace server {

Availability::Availability(Store& db, const Claimant& claimant, std::optional<Seconds> gap)
    : m_db(db), m_claimant(claimant), m_pools(db) {
    m_books.fill({Ledger(gap.value_or(policy().blockInterval)), {}});
}

std::optional<Conflict> Availability::check(const Want& want, Span held) {
    const Ledger& ledger = bookOf(kindOf(want)).ledger;
    return std::visit([&](const auto& claim) { return ledger.check(claim); }, claimOf(want, held));
}

bool Availability::isFree(const Want& want, const QList<TimeRange>& ranges, HandlingTimes handling) {
    return std::ranges::none_of(
        ranges, [&](const TimeRange& range) { return check(want, range.held(handling)).has_value(); });
}

std::optional<Conflict> Availability::take(const Want& want, Span held) {
    Ledger& ledger = bookOf(kindOf(want)).ledger;
    const auto claim = claimOf(want, held);
    const auto admit = [&](const auto& some) {
        const std::optional<Conflict> conflict = ledger.check(some);
        if (!conflict) {
            ledger.add(some);
            m_taken.append({kindOf(want), claim});
        }
        return conflict;
    };
    return std::visit(admit, claim);
}

void Availability::release() {
    while (!m_taken.isEmpty()) {
        const auto [kind, claim] = m_taken.takeLast();
        std::visit([&](const auto& some) { bookOf(kind).ledger.withdraw(some); }, claim);
    }
}

std::optional<int> Availability::rival(const Want& want, Span held, Seconds gap) {
    if (isGeneric(want))
        return std::nullopt;
    return bookOf(kindOf(want)).ledger.rival(std::get<Hold>(claimOf(want, held)), gap);
}

QList<int> Availability::pool(const Want& want) {
    return std::visit(
        [&](const auto& some) { return m_pools.of(some, m_claimant.deskId, m_claimant.patronGroupId); },
        want);
}

std::variant<Hold, Demand> Availability::claimOf(const Want& want, Span held) {
    Hold hold = std::visit([&](const auto& some) { return prepare(some); }, want);
    if (isGeneric(want))
        return Demand{.pool = pool(want), .span = held};
    hold.span = held;
    return hold;
}

Hold Availability::prepare(const RoomWant& want) {
    readRooms(want.isGeneric() ? want.locationId
                               : m_db.one<int>("SELECT location_id FROM room WHERE id = ?", want.roomId));
    return {.unit = want.roomId, .span = {}};
}

Hold Availability::prepare(const EquipmentWant& want) {
    if (want.isGeneric()) {
        readEquipment(want.typeId);
        return {};
    }
    const auto [unit, typeId] = m_db.one<int, int>(
        R"(SELECT u.id, u.equipment_type_id FROM equipment e JOIN equipment u ON u.id = ifnull(e.group_id, e.id)
            WHERE e.id = ?)",
        want.equipmentId);
    readEquipment(typeId);
    return {.unit = unit, .member = unit == want.equipmentId ? 0 : want.equipmentId, .span = {}};
}

Hold Availability::prepare(const ItemWant& want) {
    readItems(want.isGeneric()
                  ? want.bibId
                  : m_db.one<int>(
                        "SELECT h.bib_id FROM item i JOIN bib_holding h USING (holding_id) WHERE i.id = ?",
                        want.itemId));
    return {.unit = want.itemId, .span = {}};
}

void Availability::readRooms(int locationId) {
    if (!isNewFamily(ResourceKind::Room, locationId))
        return;
    Ledger& ledger = bookOf(ResourceKind::Room).ledger;

    for (const auto& [bookingId, roomId, from, until] : m_db.all<int, int, Seconds, Seconds>(
             R"(SELECT b.id, b.room_id, b.held_from, b.held_until
                  FROM room r CROSS JOIN booking b INDEXED BY booking_active_by_room ON b.room_id = r.id
                 WHERE r.location_id = ? AND b.status IN (0, 99))",
             locationId)) {
        if (bookingId != m_claimant.bookingId)
            ledger.add(Hold{bookingId, roomId, 0, {from, until}});
    }

    for (
        const auto& [bookingId, deskId, patronGroupId, typeId, capacity, compare, use, from, until] :
        m_db.all<int, int, int, int, int, CapacityCompare, BookingType, Seconds, Seconds>(
            R"(SELECT id, desk_location_id, patron_group_id, room_type_id, room_capacity, capacity_compare, type,
                       held_from, held_until
                  FROM booking INDEXED BY booking_generic_room
                 WHERE location_id = ? AND status = 0 AND is_generic_room AND room_id IS NULL)",
            locationId)) {
        const RoomWant want{0, locationId, typeId, capacity, compare, use};
        if (bookingId != m_claimant.bookingId)
            ledger.add(Demand{bookingId, m_pools.of(want, deskId, patronGroupId), {from, until}});
    }
}

void Availability::readEquipment(int typeId) {
    if (!isNewFamily(ResourceKind::Equipment, typeId))
        return;
    Ledger& ledger = bookOf(ResourceKind::Equipment).ledger;

    for (const auto& [bookingId, lineId, unit, held, from, until] :
         m_db.all<int, int, int, int, Seconds, Seconds>(
             R"(SELECT b.id, l.id, u.id, e.id, b.held_from, b.held_until
                  FROM equipment u INDEXED BY equipment_by_type
                 CROSS JOIN equipment e ON e.id = u.id OR e.group_id = u.id
                 CROSS JOIN booking_equipment l INDEXED BY booking_equipment_active ON l.equipment_id = e.id
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE u.equipment_type_id = ? AND u.group_id IS NULL AND l.state < 2 AND b.status IN (0, 99))",
             typeId)) {
        if (counts(bookingId, lineId))
            ledger.add(Hold{bookingId, unit, held == unit ? 0 : held, {from, until}});
    }

    for (const auto& [bookingId, lineId, deskId, from, until] : m_db.all<int, int, int, Seconds, Seconds>(
             R"(SELECT b.id, l.id, b.desk_location_id, b.held_from, b.held_until
                  FROM booking_equipment l INDEXED BY booking_equipment_active
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE l.equipment_id IS NULL AND l.equipment_type_id = ? AND l.state < 2 AND b.status IN (0, 99))",
             typeId)) {
        if (counts(bookingId, lineId))
            ledger.add(
                Demand{bookingId, m_pools.of(EquipmentWant{.typeId = typeId}, deskId, 0), {from, until}});
    }
}

void Availability::readItems(int bibId) {
    if (!isNewFamily(ResourceKind::Item, bibId))
        return;
    Ledger& ledger = bookOf(ResourceKind::Item).ledger;

    for (const auto& [bookingId, lineId, itemId, from, until] : m_db.all<int, int, int, Seconds, Seconds>(
             R"(SELECT b.id, l.id, i.id, b.held_from, b.held_until
                  FROM bib_holding h
                 CROSS JOIN item i ON i.holding_id = h.holding_id
                 CROSS JOIN booking_item l INDEXED BY booking_item_active ON l.item_id = i.id
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE h.bib_id = ?1 AND l.state < 2 AND b.status IN (0, 99)
                   AND h.bib_id = (SELECT min(bib_id) FROM bib_holding WHERE holding_id = h.holding_id))",
             bibId)) {
        if (counts(bookingId, lineId))
            ledger.add(Hold{bookingId, itemId, 0, {from, until}});
    }

    for (
        const auto& [bookingId, lineId, deskId, holdingId, mediaTypeId, from, until] :
        m_db.all<int, int, int, int, int, Seconds, Seconds>(
            R"(SELECT b.id, l.id, b.desk_location_id, l.holding_id, l.media_type_id, b.held_from, b.held_until
                  FROM booking_item l INDEXED BY booking_item_active
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE l.item_id IS NULL AND l.bib_id = ? AND l.state < 2 AND b.status IN (0, 99))",
            bibId)) {
        const ItemWant want{0, bibId, holdingId, mediaTypeId};
        if (counts(bookingId, lineId))
            ledger.add(Demand{bookingId, m_pools.of(want, deskId, 0), {from, until}});
    }

    // Titles that share a copy compete for it. Its holds are read once, with the first of them.
    for (const int sibling : m_db.all<int>(
             "SELECT s.bib_id FROM bib_holding h JOIN bib_holding s USING (holding_id) WHERE h.bib_id = ?",
             bibId))
        readItems(sibling);
}

bool Availability::isNewFamily(ResourceKind kind, int family) {
    QSet<int>& families = bookOf(kind).families;
    if (families.contains(family))
        return false;
    families.insert(family);
    return true;
}

bool Availability::counts(int bookingId, int lineId) const {
    return bookingId != m_claimant.bookingId || (m_claimant.lineId != 0 && lineId != m_claimant.lineId);
}

Want specificWant(ResourceKind kind, int id) {
    if (kind == ResourceKind::Room)
        return RoomWant{.roomId = id};
    if (kind == ResourceKind::Item)
        return ItemWant{.itemId = id};
    return EquipmentWant{.equipmentId = id};
}

} // namespace server
