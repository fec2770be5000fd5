#include "server/booking/Circulation.h"

#include "protocol/InventoryCodes.h"
#include "server/availability/Resources.h"
#include "server/booking/Assignment.h"
#include "server/booking/BookingStates.h"

namespace server {
namespace {

Message failure(Store& db, Status reason, const BookingLine& line) {
    return Message{{"CHFA", reason}}.append(lineFields(db, line));
}

Message tooEarly(const StoredBooking& booking, Seconds earliest) {
    const QDateTime& start = booking.range.start;
    return {{"CHFA", Status::ChargeTooEarly},
            {"STIME", toServerText(start.addSecs(earliest - toSeconds(start)))}};
}

/// The room's own equipment goes as it stands today. A broken or absent piece does not keep the room shut.
void takeUsableRoomEquipment(Store& db, StoredBooking& booking) {
    if (booking.roomId == 0)
        return;
    takeRoomEquipment(db, booking.id);
    for (const auto& [lineId, equipmentId] :
         db.all<int, int>("SELECT id, equipment_id FROM booking_equipment WHERE booking_id = ? AND "
                          "is_in_room AND NOT is_generic",
                          booking.id)) {
        if (blockingStatusOf(db, ResourceKind::Equipment, equipmentId) ||
            loanOf(db, ResourceKind::Equipment, equipmentId))
            db.remove("booking_equipment", lineId);
    }
    booking = StoredBooking::load(db, booking.id);
}

Rows lineFailures(Store& db, const StoredBooking& booking) {
    Rows failures;
    for (const BookingLine& line : booking.lines) {
        const LineProblems& problems = problemsOf(line.kind());
        if (line.unitId == 0)
            failures.append(failure(db, problems.nothingToAssign, line));
        else if (loanOf(db, line.kind(), line.unitId))
            failures.append(failure(db, problems.stillOut, line));
        else if (const auto status = blockingStatusOf(db, line.kind(), line.unitId))
            failures.append(failure(db, problems.hasStatus, line).add("STY", status->name));
    }
    return failures;
}

/// A charge before or after the booked time must not take what another booking has for that time.
Rows timeFailures(Store& db, const StoredBooking& booking, Seconds now) {
    if (booking.held.contains(now))
        return {};
    const bool isEarly = now < booking.held.from;
    const Span unbooked{now, isEarly ? booking.held.from : now + 1};
    Availability availability(db, booking.claimant(), 0);
    Rows failures;
    for (const BookingLine& line : booking.lines) {
        if (line.inRoom || !availability.take(specificWant(line.kind(), line.unitId), unbooked))
            continue;
        if (isEarly)
            return {tooEarly(booking, booking.held.from)};
        failures.append(failure(db, problemsOf(line.kind()).stillOut, line));
    }
    return failures;
}

/// Shows a piece or group, and its members, as charged exactly while a line has them out.
void showWhereabouts(Store& db, int equipmentId, int roomId, const QDateTime& now) {
    for (const auto& [id, isOut] :
         db.all<int, bool>(sqlText<R"(SELECT e.id, EXISTS (SELECT 1 FROM booking_equipment WHERE )", kLineOut,
                                   R"( AND equipment_id IN (e.id, e.group_id))
                  FROM equipment e WHERE e.id = ?1 OR e.group_id = ?1)">,
                           equipmentId)) {
        const auto [from, to] = isOut ? std::pair(EquipmentStatus::NotCharged, EquipmentStatus::Charged)
                                      : std::pair(EquipmentStatus::Charged, EquipmentStatus::NotCharged);
        db.run("DELETE FROM equipment_status WHERE equipment_id = ? AND status_type_id = ?", id, from);
        db.run("INSERT OR IGNORE INTO equipment_status (equipment_id, status_type_id, applied_at) VALUES (?, "
               "?, ?)",
               id, to, now);
        db.run("UPDATE equipment SET current_room_id = nullif(?, room_id) WHERE id = ?",
               orNull(isOut ? roomId : 0), id);
    }
}

void moveLine(Store& db, const Clerk& clerk, const StoredBooking& booking, const BookingLine& line,
              LineState state) {
    const Value returnedAt = state == LineState::Returned ? Value(clerk.now) : Value();
    db.update(lineTable(line.kind()), line.id, {{"state", state}, {"returned_at", returnedAt}});
    if (line.kind() == ResourceKind::Equipment)
        showWhereabouts(db, line.unitId, booking.roomId, clerk.now);
}

} // namespace

Rows chargeBooking(Store& db, const Clerk& clerk, StoredBooking& booking) {
    const Seconds now = toSeconds(clerk.now);
    const auto window = DeskPolicy(db, booking.deskId).patronRule(booking.patronGroupId).earlyPickup;
    if (window && now < booking.held.from - *window)
        return {tooEarly(booking, booking.held.from - *window)};

    assignGenerics(db, booking, AssignFor::Charge, clerk.now);
    takeUsableRoomEquipment(db, booking);
    Rows failures = lineFailures(db, booking);
    if (failures.isEmpty())
        failures = timeFailures(db, booking, now);
    if (!failures.isEmpty())
        return failures;

    for (const BookingLine& line : booking.lines) {
        if (line.kind() != ResourceKind::Room)
            moveLine(db, clerk, booking, line, LineState::Out);
    }
    changeBooking(db, clerk, booking.id, {{"status", BookingStatus::Charged}, {"charged_at", clerk.now}});
    booking = StoredBooking::load(db, booking.id);
    return {};
}

QList<BookingLine> dischargeLines(Store& db, const Clerk& clerk, StoredBooking& booking,
                                  QList<BookingLine> lines) {
    const auto isMaterialOut = [](const BookingLine& line) {
        return line.state == LineState::Out && line.kind() != ResourceKind::Room;
    };
    lines.removeIf(std::not_fn(isMaterialOut));
    for (const BookingLine& line : lines)
        moveLine(db, clerk, booking, line, LineState::Returned);

    QList<BookingLine> left = StoredBooking::load(db, booking.id).lines;
    left.removeIf(std::not_fn(isMaterialOut));
    if (std::ranges::all_of(left, &BookingLine::inRoom)) {
        for (const BookingLine& line : left)
            moveLine(db, clerk, booking, line, LineState::Returned);
        lines += left;
        endBooking(db, clerk, booking, BookingStatus::Complete);
    } else {
        changeBooking(db, clerk, booking.id);
    }
    booking = StoredBooking::load(db, booking.id);
    return lines;
}

} // namespace server
