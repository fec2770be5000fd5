#include "server/policy/OpeningHours.h"

#include "protocol/CalendarDays.h"
#include "server/store/StructOf.h"

namespace server {
namespace {

/// The hours of one day. A closed day has none.
struct Day {
    bool isClosed() const { return opens == closes; }

    bool isException = false;
    int opens = 0;
    int closes = 0;
};

/// The calendars of one policy group for one type of booking.
class Calendars {
public:
    Calendars(Store& db, int policyGroupId, BookingType type)
        : m_db(db), m_policyGroupId(policyGroupId), m_type(type) {}

    std::optional<CalendarConflict> checkStart(const QDateTime& start) const {
        return check(start.date(), minuteOf(start), true);
    }

    std::optional<CalendarConflict> checkEnd(const QDateTime& end) const {
        // Midnight is also the closing time of the day before.
        const int minute = minuteOf(end);
        if (minute == 0 && !check(end.date().addDays(-1), kMinutesPerDay, false))
            return std::nullopt;
        return check(end.date(), minute, false);
    }

private:
    static int minuteOf(const QDateTime& time) { return time.time().hour() * 60 + time.time().minute(); }

    std::optional<Day> dayOf(QDate date) const {
        const auto day = m_db.maybe<bool, int, int>(
            R"(SELECT x.day IS NOT NULL, IIF(x.day IS NULL, h.opens, x.opens), IIF(x.day IS NULL, h.closes, x.closes)
                 FROM policy_calendar p
                 JOIN calendar c ON c.id = p.calendar_id
                 LEFT JOIN calendar_hours h ON h.calendar_id = c.id AND h.weekday = ?4
                 LEFT JOIN calendar_exception x ON x.calendar_id = c.id AND x.day = ?3
                WHERE p.policy_group_id = ?1 AND p.purpose = ?2 AND ?3 BETWEEN c.first_day AND c.last_day)",
            m_policyGroupId, calendarPurpose(m_type), date, date.dayOfWeek());
        return day ? std::optional(structOf<Day>(*day)) : std::nullopt;
    }

    std::optional<CalendarConflict> check(QDate date, int minute, bool atStart) const {
        const auto conflict = [&](Status ofStart, Status ofEnd, int libraryMinute = 0) {
            return CalendarConflict{atStart ? ofStart : ofEnd, atStart, libraryMinute};
        };
        const std::optional<Day> day = dayOf(date);
        if (!day)
            return conflict(Status::StartOutsideCalendars, Status::EndOutsideCalendars);

        const bool tooEarly = minute < day->opens;
        const bool tooLate = atStart ? minute >= day->closes : minute > day->closes;
        if (!day->isClosed() && !tooEarly && !tooLate)
            return std::nullopt;
        if (day->isException)
            return CalendarConflict{Status::ClosedByException, atStart};
        if (day->isClosed())
            return CalendarConflict{Status::ClosedThatDay, atStart};
        return tooEarly ? conflict(Status::StartsBeforeOpening, Status::EndsBeforeOpening, day->opens)
                        : conflict(Status::StartsAfterClosing, Status::EndsAfterClosing, day->closes);
    }

    Store& m_db;
    int m_policyGroupId;
    BookingType m_type;
};

} // namespace

QList<CalendarConflict> calendarConflicts(Store& db, const DeskPolicy& policy, BookingType type,
                                          const TimeRange& range) {
    const Calendars calendars(db, policy.groupId, type);
    QList<CalendarConflict> conflicts;
    for (const auto& conflict : {calendars.checkStart(range.start), calendars.checkEnd(range.end)}) {
        if (conflict)
            conflicts.append(*conflict);
    }
    return conflicts;
}

} // namespace server
