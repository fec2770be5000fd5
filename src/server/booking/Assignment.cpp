#include "server/booking/Assignment.h"

#include "server/availability/Resources.h"

namespace server {
namespace {

/// The units that could serve a line: its present one, then those on the shelf, then those due back.
QList<int> candidatesFor(Store& db, QList<int> pool, const BookingLine& line, AssignFor purpose,
                         Seconds now) {
    if (pool.removeOne(line.unitId))
        pool.prepend(line.unitId);
    QList<int> onShelf;
    QList<int> dueBack;
    for (const int unit : pool) {
        const std::optional<Loan> loan = loanOf(db, line.kind(), unit);
        if (!loan)
            onShelf.append(unit);
        else if (purpose == AssignFor::Schedule && loan->heldUntil > now)
            dueBack.append(unit);
    }
    return onShelf + dueBack;
}

int chooseUnit(Store& db, const StoredBooking& booking, const BookingLine& line, AssignFor purpose,
               Seconds now) {
    Claimant claimant = booking.claimant();
    claimant.lineId = line.id;
    Availability availability(db, claimant);
    const Span held = purpose == AssignFor::Charge ? booking.held.reaching(now) : booking.held;
    const QList<int> candidates = candidatesFor(db, availability.pool(line.asked), line, purpose, now);

    for (const int unit : candidates) {
        if (!availability.check(specificWant(line.kind(), unit), held))
            return unit;
    }
    // Every choice leaves another request short, as when the pool has shrunk: first come, first served.
    for (const int unit : candidates) {
        if (!availability.rival(specificWant(line.kind(), unit), held, 0))
            return unit;
    }
    return 0;
}

void assign(Store& db, const BookingLine& line, int unit) {
    if (line.kind() == ResourceKind::Room) {
        db.update("booking", line.id, {{"room_id", orNull(unit)}});
        takeRoomEquipment(db, line.id);
    } else {
        const Sql column = line.kind() == ResourceKind::Item ? "item_id" : "equipment_id";
        db.update(lineTable(line.kind()), line.id, {{column, orNull(unit)}});
    }
}

} // namespace

QList<BookingLine> assignGenerics(Store& db, StoredBooking& booking, AssignFor purpose,
                                  const QDateTime& now) {
    QList<BookingLine> unmet;
    bool changed = false;
    for (BookingLine line : booking.lines) {
        if (!line.isGeneric() || line.inRoom || (line.unitId != 0 && purpose == AssignFor::Schedule))
            continue;
        const int unit = chooseUnit(db, booking, line, purpose, toSeconds(now));
        if (unit != line.unitId) {
            assign(db, line, unit);
            changed = true;
        }
        line.unitId = unit;
        if (unit == 0)
            unmet.append(line);
    }
    if (changed)
        booking = StoredBooking::load(db, booking.id);
    return unmet;
}

const LineProblems& problemsOf(ResourceKind kind) {
    using enum Status;
    static constexpr auto byKind = std::to_array<LineProblems>({
        {RoomBooked, NoRoomToAssign, RoomStatusWarning},
        {EquipmentBooked, NoEquipmentToAssign, EquipmentStatusWarning},
        {ItemBooked, NoItemToAssign, ItemStatusWarning},
    });
    return byKind.at(static_cast<std::size_t>(kind));
}

} // namespace server
