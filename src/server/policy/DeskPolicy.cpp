#include "server/policy/DeskPolicy.h"

#include "server/store/StructOf.h"

namespace server {
namespace {

Seconds lengthOf(int amount, const QString& unit) {
    return amount * (unit == u"D" ? kDay : unit == u"H" ? kHour : kMinute);
}

/// Picks, of the rules of policy group ?1, the one for ?2, else the default one.
std::string ruleQuery(Sql columns, Sql table, Sql keyColumn) {
    const std::string key(keyColumn);
    return "SELECT " + std::string(columns) + " FROM " + std::string(table) +
           " WHERE policy_group_id = ?1 AND ifnull(" + key + ", 0) IN (?2, 0) ORDER BY " + key +
           " IS NULL LIMIT 1";
}

/// Picks the settings of the entry that ranks first for policy group ?1, type ?2 and patron group ?3.
std::string matrixQuery(Sql columns, Sql kind, Sql typeColumn) {
    const std::string prefix(kind);
    const std::string type(typeColumn);
    return "SELECT s.id, " + std::string(columns) + ", max_time, max_time_unit FROM " + prefix +
           "_matrix m JOIN " + prefix +
           "_settings s ON s.id = m.settings_id WHERE m.id = 1 OR (policy_group_id = ?1 AND ifnull(" + type +
           ", 0) IN (?2, 0) AND ifnull(patron_group_id, 0) IN (?3, 0)) ORDER BY m.id = 1, " + type +
           " IS NULL, patron_group_id IS NULL LIMIT 1";
}

} // namespace

DeskPolicy::DeskPolicy(Store& db, int deskId) : m_db(db) {
    const auto settings = db.maybe<int, int, QString, int, QString, int, QString, int, int>(
        R"(SELECT g.id, warning_interval, warning_interval_unit, block_interval, block_interval_unit,
                  charge_warning, charge_warning_unit, cancel_unclaimed_minutes, overdue_warning_minutes
             FROM policy_location l JOIN policy_group g ON g.id = l.policy_group_id
            WHERE l.location_id = ?)",
        deskId);
    if (!settings)
        return;
    const auto& [id, warning, warningUnit, block, blockUnit, charge, chargeUnit, unclaimed, overdue] =
        *settings;
    groupId = id;
    warningInterval = lengthOf(warning, warningUnit);
    blockInterval = lengthOf(block, blockUnit);
    chargeWarning = lengthOf(charge, chargeUnit);
    cancelUnclaimed = unclaimed * kMinute;
    overdueWarning = overdue * kMinute;
}

bool DeskPolicy::covers(int locationId) const {
    return m_db.exists("SELECT 1 FROM policy_location WHERE location_id = ? AND policy_group_id = ?",
                       locationId, groupId);
}

/// Another group's pickup point is none: it keeps other hours than those that this policy checks.
bool DeskPolicy::isPickupPoint(int locationId) const {
    return m_db.exists(
        "SELECT 1 FROM policy_location WHERE location_id = ? AND policy_group_id = ? AND is_pickup_point",
        locationId, groupId);
}

PatronRule DeskPolicy::patronRule(int patronGroupId) const {
    if (patronGroupId == 0)
        return {};
    constexpr Sql columns = R"(early_pickup, early_pickup_unit,
        IIF(limits_balance, max_balance, ?3), IIF(limits_bookings, max_bookings, ?3),
        IIF(limits_items, max_items, ?3), IIF(limits_equipment, max_equipment, ?3),
        IIF(limits_late_returns, max_late_returns, ?3), IIF(limits_cancelled, max_cancelled, ?3),
        IIF(limits_unclaimed, max_unclaimed, ?3))";
    const auto rule = m_db.maybe<int, QString, int, int, int, int, int, int, int>(
        ruleQuery(columns, "patron_group_rule", "patron_group_id"), groupId, patronGroupId, kNoLimit);
    if (!rule)
        return {};
    const auto& [early, earlyUnit, balance, bookings, items, equipment, late, cancelled, unclaimed] = *rule;
    return {lengthOf(early, earlyUnit), balance, bookings, items, equipment, late, cancelled, unclaimed};
}

bool DeskPolicy::roomTypeServes(int roomTypeId, BookingType use) const {
    const Sql column = use == BookingType::Delivery ? "can_deliver" : "system_scheduled";
    return m_db.maybe<bool>(ruleQuery(column, "room_type_rule", "room_type_id"), groupId, roomTypeId)
        .value_or(false);
}

bool DeskPolicy::mayUseRoomType(int roomTypeId, int patronGroupId, BookingType use) const {
    return roomTypeServes(roomTypeId, use) && roomTerms(roomTypeId, patronGroupId).canBook;
}

HandlingTimes DeskPolicy::locationTimes(int locationId) const {
    const auto times = m_db.maybe<int, int>(
        "SELECT setup_minutes, cleanup_minutes FROM policy_location WHERE location_id = ?", locationId);
    return times ? structOf<HandlingTimes>(*times) : HandlingTimes();
}

HandlingTimes DeskPolicy::equipmentTimes(int equipmentTypeId) const {
    const auto times = m_db.maybe<int, int>(
        ruleQuery("setup_minutes, cleanup_minutes", "equipment_type_rule", "equipment_type_id"), groupId,
        equipmentTypeId);
    return times ? structOf<HandlingTimes>(*times) : HandlingTimes();
}

RoomTerms DeskPolicy::roomTerms(int roomTypeId, int patronGroupId) const {
    const auto [id, canBook, amount, unit] = m_db.one<int, bool, int, QString>(
        matrixQuery("can_book", "room", "room_type_id"), groupId, roomTypeId, patronGroupId);
    return {id, canBook, {amount, unit}};
}

MaterialTerms DeskPolicy::equipmentTerms(int equipmentTypeId, int patronGroupId) const {
    return materialTerms("equipment", "equipment_type_id", equipmentTypeId, patronGroupId);
}

MaterialTerms DeskPolicy::itemTerms(int mediaTypeId, int patronGroupId) const {
    return materialTerms("item", "media_type_id", mediaTypeId, patronGroupId);
}

MaterialTerms DeskPolicy::materialTerms(Sql kind, Sql typeColumn, int typeId, int patronGroupId) const {
    const auto [id, canDeliver, canPickUp, amount, unit] = m_db.one<int, bool, bool, int, QString>(
        matrixQuery("can_deliver, can_pickup", kind, typeColumn), groupId, typeId, patronGroupId);
    return {id, canDeliver, canPickUp, {amount, unit}};
}

bool DeskPolicy::exceeds(const TimeRange& range, const LongestBooking& longest,
                         std::optional<BookingType> type) const {
    if (longest.isUnlimited())
        return false;
    if (!longest.isTerm())
        return range.start.secsTo(range.end) > lengthOf(longest.amount, longest.unit);

    // A start outside every calendar is the calendar check's to refuse.
    const auto lastDay = m_db.one<QDate>(
        R"(SELECT max(c.last_day) FROM policy_calendar p JOIN calendar c ON c.id = p.calendar_id
            WHERE p.policy_group_id = ? AND p.purpose = ifnull(?, p.purpose)
              AND ? BETWEEN c.first_day AND c.last_day)",
        groupId, type ? Value(calendarPurpose(*type)) : Value(), range.start.date());
    return lastDay.isValid() && range.end > wallClock(lastDay.addDays(1));
}

QString calendarPurpose(BookingType type) {
    return type == BookingType::Delivery ? "delivery" : type == BookingType::Pickup ? "pickup" : "room";
}

} // namespace server
