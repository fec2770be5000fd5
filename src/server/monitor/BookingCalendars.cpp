// The calendars of the desk's policy group, for the operator to read.

#include "protocol/CalendarDays.h"
#include "server/frame/Routes.h"
#include "server/policy/DeskPolicy.h"

namespace server {
namespace {

QString hoursField(std::optional<int> minutes) {
    return minutes ? QString::number(clockDigits(*minutes)) : QString();
}

Message hoursFields(const HoursTags& tags, std::optional<int> opens, std::optional<int> closes) {
    return {
        {tags.isOpen, opens.has_value()}, {tags.opens, hoursField(opens)}, {tags.closes, hoursField(closes)}};
}

void listCalendars(Call& call, BookingType type) {
    call.replyRows("MCID", R"(
        SELECT c.id MCID, c.name MCDESC, yn(? BETWEEN c.first_day AND c.last_day) MCCAL
          FROM policy_calendar p JOIN calendar c ON c.id = p.calendar_id
         WHERE p.policy_group_id = ? AND p.purpose = ? ORDER BY c.first_day)",
                   call.now.date(), DeskPolicy(call.db, call.desk()).groupId, calendarPurpose(type));
}

void calendarDetail(Call& call) {
    const int id = call.id("MCID", "calendar");
    call.replyFields("SELECT id MCID, first_day STIME, last_day ETIME FROM calendar WHERE id = ?", id);
    for (const CalendarDay& day : kCalendarDays) {
        const auto [opens, closes] = call.db.one<std::optional<int>, std::optional<int>>(
            "SELECT min(opens), max(closes) FROM calendar_hours WHERE calendar_id = ? AND weekday = ?", id,
            day.weekday);
        call.reply.fields.append(hoursFields(day.tags, opens, closes));
    }
}

void listExceptions(Call& call) {
    for (const auto& [day, opens, closes] : call.db.all<QString, std::optional<int>, std::optional<int>>(
             "SELECT day, opens, closes FROM calendar_exception WHERE calendar_id = ? ORDER BY day",
             call.id("MCID", "calendar")))
        call.reply.addRow("EXDT", Message{{"EXDT", day}}.append(hoursFields(kExceptionHours, opens, closes)));
}

} // namespace

void addBookingCalendarRoutes(Routes& routes) {
    routes.read("GDELCA", [](Call& call) { listCalendars(call, BookingType::Delivery); });
    routes.read("GROMCA", [](Call& call) { listCalendars(call, BookingType::ScheduledRoom); });
    routes.read("GPICCA", [](Call& call) { listCalendars(call, BookingType::Pickup); });
    routes.read("GCDTL", calendarDetail);
    routes.read("GCALEX", listExceptions);
}

} // namespace server
