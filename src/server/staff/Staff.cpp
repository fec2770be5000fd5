#include "server/frame/Routes.h"

namespace server {
namespace {

void listStaff(Call& call) {
    call.replyRows("PID", R"(
        SELECT s.patron_id PID, p.full_name PATNM, yn(s.is_active) PSTS,
               (SELECT count(*) FROM (
                    SELECT id FROM booking WHERE setup_staff_id = s.patron_id AND status IN (0, 99)
                    UNION
                    SELECT id FROM booking WHERE cleanup_staff_id = s.patron_id AND status IN (0, 99))) BCNT
          FROM staff s JOIN patron_listing p ON p.id = s.patron_id
         ORDER BY p.full_name COLLATE FOLD)");
}

/// Another desk may have added the same patron meanwhile.
void addStaff(Call& call) {
    call.db.run("INSERT OR REPLACE INTO staff (patron_id, is_active) VALUES (?, ?)", call.id("PID", "patron"),
                call.flag("PSTS"));
}

QList<int> selectedStaff(const Call& call) {
    QList<int> ids = call.numbers("PID");
    if (ids.isEmpty())
        refuseField("PID");
    for (const int id : ids)
        if (!call.db.exists("SELECT 1 FROM staff WHERE patron_id = ?", id))
            fail(QString("Patron %1 is not on the staff list.").arg(id));
    return ids;
}

void updateStaff(Call& call) {
    const bool active = call.flag("PSTS");
    for (const int id : selectedStaff(call))
        call.db.run("UPDATE staff SET is_active = ? WHERE patron_id = ?", active, id);
}

void deleteStaff(Call& call) {
    for (const int id : selectedStaff(call)) {
        // The new stamp keeps a window that is open on such a booking from saving the member back. Ended
        // bookings keep the member, as a record of who did the work; rewriting years of them would hold the
        // library for every desk.
        call.db.run(R"(
            UPDATE booking
               SET setup_staff_id = nullif(setup_staff_id, ?1), cleanup_staff_id = nullif(cleanup_staff_id, ?1),
                   update_stamp = update_stamp + 1
             WHERE id IN (SELECT id FROM booking WHERE setup_staff_id = ?1 AND status IN (0, 99)
                          UNION
                          SELECT id FROM booking WHERE cleanup_staff_id = ?1 AND status IN (0, 99)))",
                    id);
        call.db.run("DELETE FROM staff WHERE patron_id = ?", id);
    }
}

} // namespace

/// No privilege governs the staff list: its view is open to every operator.
void addStaffRoutes(Routes& routes) {
    routes.read("GETOPS", listStaff);
    routes.write("ADDOP", kAnyOperator, addStaff);
    routes.write("UPDOPS", kAnyOperator, updateStaff);
    routes.write("DELOPS", kAnyOperator, deleteStaff);
}

} // namespace server
