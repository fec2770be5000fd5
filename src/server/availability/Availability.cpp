#include "server/availability/Availability.h"

#include "server/booking/BookingStates.h"

// The queries name their indexes and the order of their joins: they must touch only the open and
// charged bookings, however many past ones there are and whatever the planner believes.

namespace server {

namespace {

Span widened(Span span, Seconds by) {
    return {span.from - by, span.until + by};
}

bool isWithin(Span span, Span stretch) {
    return stretch.from <= span.from && span.until <= stretch.until;
}

bool isWithinAny(Span span, const QList<Span>& stretches) {
    return std::ranges::any_of(stretches, [&](Span stretch) { return isWithin(span, stretch); });
}

/// Whether the stretch is still to be read. From now on it counts as read, joined with the stretches that
/// it meets, so that the list stays short.
bool startReading(QList<Span>& read, Span during) {
    if (isWithinAny(during, read))
        return false;
    read.removeIf([&](Span other) {
        if (other.from > during.until || during.from > other.until)
            return false;
        during = {std::min(during.from, other.from), std::max(during.until, other.until)};
        return true;
    });
    read.append(during);
    return true;
}

} // namespace

Availability::Availability(Store& db, const Claimant& claimant, std::optional<Seconds> gap)
    : m_db(db), m_claimant(claimant), m_pools(db) {
    m_gap = gap.value_or(policy().blockInterval);
    m_books.fill({Ledger(m_gap), {}, {}, {}});
}

std::optional<Conflict> Availability::check(const Want& want, Span held) {
    const Ledger& ledger = bookOf(kindOf(want)).ledger;
    return std::visit([&](const auto& claim) { return ledger.check(claim); }, claimOf(want, held, m_gap));
}

bool Availability::isFree(const Want& want, const QList<TimeRange>& ranges, HandlingTimes handling) {
    return std::ranges::none_of(
        ranges, [&](const TimeRange& range) { return check(want, range.held(handling)).has_value(); });
}

std::optional<Conflict> Availability::take(const Want& want, Span held) {
    Ledger& ledger = bookOf(kindOf(want)).ledger;
    const auto claim = claimOf(want, held, m_gap);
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
    return bookOf(kindOf(want)).ledger.rival(std::get<Hold>(claimOf(want, held, std::max(gap, m_gap))), gap);
}

QList<int> Availability::pool(const Want& want) {
    return std::visit(
        [&](const auto& some) { return m_pools.of(some, m_claimant.deskId, m_claimant.patronGroupId); },
        want);
}

std::variant<Hold, Demand> Availability::claimOf(const Want& want, Span held, Seconds margin) {
    Hold hold = std::visit([&](const auto& some) { return prepare(some, held, margin); }, want);
    if (isGeneric(want))
        return Demand{.pool = pool(want), .span = held};
    hold.span = held;
    return hold;
}

Hold Availability::prepare(const RoomWant& want, Span held, Seconds margin) {
    const int locationId = want.isGeneric()
                               ? want.locationId
                               : m_db.one<int>("SELECT location_id FROM room WHERE id = ?", want.roomId);
    readAround(ResourceKind::Room, {locationId}, held, margin);
    return {.unit = want.roomId, .span = {}};
}

Hold Availability::prepare(const EquipmentWant& want, Span held, Seconds margin) {
    if (want.isGeneric()) {
        readAround(ResourceKind::Equipment, {want.typeId}, held, margin);
        return {};
    }
    const auto [unit, typeId] = m_db.one<int, int>(
        R"(SELECT u.id, u.equipment_type_id FROM equipment e JOIN equipment u ON u.id = ifnull(e.group_id, e.id)
            WHERE e.id = ?)",
        want.equipmentId);
    readAround(ResourceKind::Equipment, {typeId}, held, margin);
    return {.unit = unit, .member = unit == want.equipmentId ? 0 : want.equipmentId, .span = {}};
}

Hold Availability::prepare(const ItemWant& want, Span held, Seconds margin) {
    const int bibId =
        want.isGeneric()
            ? want.bibId
            : m_db.one<int>(
                  "SELECT h.bib_id FROM item i JOIN bib_holding h USING (holding_id) WHERE i.id = ?",
                  want.itemId);
    readAround(ResourceKind::Item, titlesSharingCopies(bibId), held, margin);
    return {.unit = want.itemId, .span = {}};
}

void Availability::readAround(ResourceKind kind, const QList<int>& families, Span held, Seconds margin) {
    // The ledger weighs a claim against the holds and demands that come within the gap of it. A hold
    // takes its unit from the demands that meet it for all of their time, so it is also weighed against
    // the demands that meet those, and each demand against the holds that meet it.
    Book& book = bookOf(kind);
    if (m_expected)
        held = held.reaching(m_expected->from).reaching(m_expected->until - 1);
    // What meets a time within one asked about before has been read with it.
    const auto isAnswered = [&](int family) {
        return std::ranges::any_of(book.families[family].answered, [&](const auto& done) {
            return isWithin(held, done.first) && margin <= done.second;
        });
    };
    if (std::ranges::all_of(families, isAnswered))
        return;
    const Span near = widened(held, m_gap);
    Span reach = near;
    for (const int family : families) {
        readDemands(kind, family, near);
        for (const Span demand : std::as_const(book.families[family].demands))
            if (demand.overlaps(near))
                reach = reach.reaching(demand.from).reaching(demand.until - 1);
    }
    reach = widened(reach, m_gap);
    QList<Span> demands;
    for (const int family : families) {
        readDemands(kind, family, reach);
        for (const Span demand : std::as_const(book.families[family].demands))
            if (demand.overlaps(reach))
                demands.append(widened(demand, m_gap));
    }
    for (const int family : families) {
        readHolds(kind, family, widened(held, margin));
        for (const Span demand : std::as_const(demands))
            readHolds(kind, family, demand);
        book.families[family].answered.append({held, margin});
    }
}

void Availability::addHold(ResourceKind kind, int key, const Hold& hold) {
    Book& book = bookOf(kind);
    if (book.holdsSeen.contains(key))
        return;
    book.holdsSeen.insert(key);
    book.ledger.add(hold);
}

void Availability::addDemand(ResourceKind kind, int family, int key, const Demand& demand) {
    Book& book = bookOf(kind);
    if (book.demandsSeen.contains(key))
        return;
    book.demandsSeen.insert(key);
    book.ledger.add(demand);
    book.families[family].demands.append(demand.span);
}

// A claim meets a stretch of time when "held_until > ?2 AND held_from < ?3": the stored span of what a
// booking holds counts set-up, clean-up, an early charge and a booking without length.

void Availability::readHolds(ResourceKind kind, int family, Span during) {
    if (!startReading(bookOf(kind).families[family].holdsRead, during))
        return;

    if (kind == ResourceKind::Room) {
        for (const auto& [bookingId, roomId, from, until] :
             m_db.all<int, int, Seconds, Seconds>(sqlText<R"(SELECT b.id, b.room_id, b.held_from, b.held_until
                  FROM room r CROSS JOIN booking b INDEXED BY booking_active_by_room ON b.room_id = r.id
                 WHERE r.location_id = ?1 AND b.held_from < ?3 AND b.held_until > ?2 AND b.)",
                                                          kBookingHolds, R"(
                   AND b.held_from >= ?2 - (SELECT max(held_until - held_from)
                                             FROM booking INDEXED BY booking_active_by_room_length
                                            WHERE room_id = r.id AND )",
                                                          kBookingHolds, ")">,
                                                  family, during.from, during.until)) {
            if (bookingId != m_claimant.bookingId)
                addHold(kind, bookingId, Hold{bookingId, roomId, 0, {from, until}});
        }
    } else if (kind == ResourceKind::Equipment) {
        for (const auto& [bookingId, lineId, unit, held, from, until] :
             m_db.all<int, int, int, int, Seconds, Seconds>(
                 sqlText<R"(SELECT b.id, l.id, u.id, e.id, b.held_from, b.held_until
                  FROM equipment u INDEXED BY equipment_by_type
                 CROSS JOIN equipment e ON e.id = u.id OR e.group_id = u.id
                 CROSS JOIN booking_equipment l INDEXED BY booking_equipment_active ON l.equipment_id = e.id
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE u.equipment_type_id = ?1 AND u.group_id IS NULL AND l.)",
                         kLineHeld, R"( AND l.held_from < ?3 AND l.held_until > ?2
                   AND l.held_from >= ?2 - (SELECT max(held_until - held_from)
                                             FROM booking_equipment INDEXED BY booking_equipment_active_by_length
                                            WHERE equipment_id = e.id AND )",
                         kLineHeld, R"()
                   AND b.held_from < ?3 AND b.held_until > ?2 AND b.)",
                         kBookingHolds>,
                 family, during.from, during.until)) {
            if (counts(bookingId, lineId))
                addHold(kind, lineId, Hold{bookingId, unit, held == unit ? 0 : held, {from, until}});
        }
    } else {
        for (const auto& [bookingId, lineId, itemId, from, until] : m_db.all<int, int, int, Seconds, Seconds>(
                 sqlText<R"(SELECT b.id, l.id, i.id, b.held_from, b.held_until
                  FROM bib_holding h
                 CROSS JOIN item i ON i.holding_id = h.holding_id
                 CROSS JOIN booking_item l INDEXED BY booking_item_active ON l.item_id = i.id
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE h.bib_id = ?1 AND l.)",
                         kLineHeld, R"( AND l.held_from < ?3 AND l.held_until > ?2
                   AND l.held_from >= ?2 - (SELECT max(held_until - held_from)
                                             FROM booking_item INDEXED BY booking_item_active_by_length
                                            WHERE item_id = i.id AND )",
                         kLineHeld, R"()
                   AND b.held_from < ?3 AND b.held_until > ?2 AND b.)",
                         kBookingHolds,
                         R"(
                   AND h.bib_id = (SELECT min(bib_id) FROM bib_holding WHERE holding_id = h.holding_id))">,
                 family, during.from, during.until)) {
            if (counts(bookingId, lineId))
                addHold(kind, lineId, Hold{bookingId, itemId, 0, {from, until}});
        }
    }
}

void Availability::readDemands(ResourceKind kind, int family, Span during) {
    if (!startReading(bookOf(kind).families[family].demandsRead, during))
        return;

    if (kind == ResourceKind::Room) {
        for (
            const auto& [bookingId, deskId, patronGroupId, typeId, capacity, compare, use, from, until] :
            m_db.all<int, int, int, int, int, CapacityCompare, BookingType, Seconds, Seconds>(
                sqlText<
                    R"(SELECT id, desk_location_id, patron_group_id, room_type_id, room_capacity, capacity_compare,
                       type, held_from, held_until
                  FROM booking INDEXED BY booking_generic_room
                 WHERE location_id = ?1 AND held_from < ?3 AND held_until > ?2 AND )",
                    kBookingOpen, R"( AND is_generic_room AND room_id IS NULL)">,
                family, during.from, during.until)) {
            const RoomWant want{0, family, typeId, capacity, compare, use};
            if (bookingId != m_claimant.bookingId)
                addDemand(kind, family, bookingId,
                          Demand{bookingId, m_pools.of(want, deskId, patronGroupId), {from, until}});
        }
    } else if (kind == ResourceKind::Equipment) {
        for (const auto& [bookingId, lineId, deskId, from, until] : m_db.all<int, int, int, Seconds, Seconds>(
                 sqlText<R"(SELECT b.id, l.id, b.desk_location_id, b.held_from, b.held_until
                  FROM booking_equipment l INDEXED BY booking_equipment_wanted
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE l.equipment_id IS NULL AND l.equipment_type_id = ?1 AND l.)",
                         kLineHeld, R"( AND l.held_from < ?3 AND l.held_until > ?2
                   AND l.held_from >= ?2 - (SELECT max(held_until - held_from)
                                             FROM booking_equipment INDEXED BY booking_equipment_wanted_by_length
                                            WHERE equipment_type_id = ?1 AND equipment_id IS NULL AND )",
                         kLineHeld, R"()
                   AND b.held_from < ?3 AND b.held_until > ?2 AND b.)",
                         kBookingHolds>,
                 family, during.from, during.until)) {
            if (counts(bookingId, lineId))
                addDemand(
                    kind, family, lineId,
                    Demand{bookingId, m_pools.of(EquipmentWant{.typeId = family}, deskId, 0), {from, until}});
        }
    } else {
        for (
            const auto& [bookingId, lineId, deskId, holdingId, mediaTypeId, from, until] :
            m_db.all<int, int, int, int, int, Seconds, Seconds>(
                sqlText<
                    R"(SELECT b.id, l.id, b.desk_location_id, l.holding_id, l.media_type_id, b.held_from, b.held_until
                  FROM booking_item l INDEXED BY booking_item_wanted
                 CROSS JOIN booking b INDEXED BY booking_active ON b.id = l.booking_id
                 WHERE l.item_id IS NULL AND l.bib_id = ?1 AND l.)",
                    kLineHeld, R"( AND l.held_from < ?3 AND l.held_until > ?2
                   AND l.held_from >= ?2 - (SELECT max(held_until - held_from)
                                             FROM booking_item INDEXED BY booking_item_wanted_by_length
                                            WHERE bib_id = ?1 AND item_id IS NULL AND )",
                    kLineHeld, R"()
                   AND b.held_from < ?3 AND b.held_until > ?2 AND b.)",
                    kBookingHolds>,
                family, during.from, during.until)) {
            const ItemWant want{0, family, holdingId, mediaTypeId};
            if (counts(bookingId, lineId))
                addDemand(kind, family, lineId,
                          Demand{bookingId, m_pools.of(want, deskId, 0), {from, until}});
        }
    }
}

QList<int> Availability::titlesSharingCopies(int bibId) {
    if (const auto known = m_sharing.constFind(bibId); known != m_sharing.constEnd())
        return *known;
    QList<int> titles{bibId};
    for (qsizetype next = 0; next < titles.size(); ++next) {
        for (const int sibling : m_db.all<int>("SELECT s.bib_id FROM bib_holding h JOIN bib_holding s USING "
                                               "(holding_id) WHERE h.bib_id = ?",
                                               titles[next]))
            if (!titles.contains(sibling))
                titles.append(sibling);
    }
    for (const int title : std::as_const(titles))
        m_sharing.insert(title, titles);
    return titles;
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
