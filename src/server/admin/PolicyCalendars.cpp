#include "protocol/PolicyCalendars.h"

#include "server/admin/AdminRoutes.h"

namespace server {
namespace {

void listCalendars(Call& call) {
    call.replyRows("ID",
                   "SELECT id ID, name Nm, first_day SD, last_day ED FROM calendar ORDER BY first_day, name");
}

void listAssigned(const CalendarPurpose& purpose, Call& call) {
    call.replyRows("ID",
                   R"(SELECT c.id ID FROM calendar c JOIN policy_calendar p ON p.calendar_id = c.id
                      WHERE p.policy_group_id = ? AND p.purpose = ? ORDER BY c.first_day)",
                   call.id("ID", "policy_group"), purpose.name);
}

Values assignment(const CalendarPurpose& purpose, const Call& call) {
    return {call.id("PI", "policy_group"), purpose.name, call.id("CI", "calendar")};
}

void assignCalendar(const CalendarPurpose& purpose, Call& call) {
    const Values key = assignment(purpose, call);
    const bool sharesADay = call.db.exists(
        R"(SELECT 1 FROM policy_calendar p JOIN calendar held ON held.id = p.calendar_id, calendar wanted
           WHERE p.policy_group_id = ? AND p.purpose = ? AND wanted.id = ?
             AND wanted.first_day <= held.last_day AND held.first_day <= wanted.last_day)",
        key);
    if (sharesADay)
        refuse(Status::DuplicateName);
    call.db.run("INSERT INTO policy_calendar (policy_group_id, purpose, calendar_id) VALUES (?, ?, ?)", key);
}

void removeCalendar(const CalendarPurpose& purpose, Call& call) {
    if (!call.db.run(
            "DELETE FROM policy_calendar WHERE policy_group_id = ? AND purpose = ? AND calendar_id = ?",
            assignment(purpose, call)))
        fail("the calendar is not assigned");
}

} // namespace

void addPolicyCalendarRoutes(Routes& routes) {
    routes.read("LstCal", Right::Policies, listCalendars);
    for (const CalendarPurpose& purpose : kCalendarPurposes) {
        routes.read(purpose.list, Right::Policies, std::bind_front(listAssigned, purpose));
        routes.write(purpose.assign, Right::Policies, std::bind_front(assignCalendar, purpose));
        routes.write(purpose.remove, Right::Policies, std::bind_front(removeCalendar, purpose));
    }
}

} // namespace server
