#include "server/inventory/PoolReliance.h"

#include "server/booking/BookingStates.h"
#include "server/booking/StoredBooking.h"

namespace server {
namespace {

constexpr Sql kAskingForAnyRoom =
    sqlText<R"(
    SELECT id FROM booking
     WHERE location_id = (SELECT location_id FROM room WHERE id = ?)
       AND )",
            kBookingOpen, R"( AND is_generic_room AND room_id IS NULL AND end_time > now())">;

constexpr Sql kAskingForAnyEquipment = sqlText<R"(
    SELECT DISTINCT b.id FROM booking_equipment l CROSS JOIN booking b ON b.id = l.booking_id
     WHERE l.equipment_id IS NULL AND l.)",
                                               kLineHeld, R"( AND b.end_time > now()
       AND l.equipment_type_id = (SELECT equipment_type_id FROM equipment WHERE id = ?))">;

bool isInPool(Pools& pools, const auto& need, int unitId) {
    return std::visit([&](const auto& want) { return pools.of(want, need.deskId, need.patronGroupId); },
                      need.want)
        .contains(unitId);
}

} // namespace

PoolReliance::PoolReliance(Store& db, ResourceKind kind, int unitId) : m_db(db), m_unitId(unitId) {
    const Want unit = specificWant(kind, unitId);
    Pools pools(db);
    std::optional<Availability> availability;
    for (const int id :
         db.all<int>(kind == ResourceKind::Room ? kAskingForAnyRoom : kAskingForAnyEquipment, unitId)) {
        const StoredBooking booking = StoredBooking::load(db, id);
        if (!availability)
            availability.emplace(db, Claimant{.deskId = booking.deskId}, 0);
        // A unit that no booking names, and that still cannot be had, is one that its pool cannot spare.
        if (availability->rival(unit, booking.held, 0) || !availability->check(unit, booking.held))
            continue;
        for (const BookingLine& line : booking.lines) {
            const Need need{line.asked, booking.deskId, booking.patronGroupId};
            if (line.kind() == kind && line.unitId == 0 && isInPool(pools, need, unitId))
                m_needs.append(need);
        }
    }
}

bool PoolReliance::isBroken() const {
    Pools pools(m_db);
    return std::ranges::any_of(m_needs, [&](const Need& need) { return !isInPool(pools, need, m_unitId); });
}

} // namespace server
