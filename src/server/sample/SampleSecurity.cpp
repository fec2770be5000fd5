#include "server/frame/Right.h"
#include "server/sample/Sample.h"

namespace server {
namespace {

void addProfile(Store& db, const char* name, const std::function<bool(Right)>& grants, const char* holder,
                std::initializer_list<const char*> desks) {
    const int id = db.insert("security_profile", {{"name", name}});
    for (const RightCode& privilege : kPrivileges) {
        if (grants(privilege.right))
            db.run("INSERT INTO security_profile_privilege VALUES (?, ?)", id,
                   QString::fromUtf8(privilege.code));
    }
    db.run("INSERT INTO security_profile_operator SELECT id, ? FROM operator WHERE code = ?", id, holder);
    for (const char* desk : desks)
        db.run("INSERT INTO security_profile_location SELECT ?, id FROM location WHERE code = ?", id, desk);
}

} // namespace

void addSampleSecurity(Store& db) {
    using enum Right;
    constexpr Rights overrides = OverridePatron | OverrideItem | OverrideOther;
    constexpr Rights viewing =
        ViewEquipment | ViewMaintenance | ViewRoom | ViewItem | ViewPatron | ViewBooking | ViewBookingHistory;

    const auto everything = [](Right) { return true; };
    const auto noOverrides = [&](Right right) { return !overrides.hasAnyOf(right); };
    const auto viewOnly = [&](Right right) { return viewing.hasAnyOf(right); };
    addProfile(db, "Supervisor", everything, "admin", {"MEDIA", "SCI", "MUSIC"});
    addProfile(db, "Desk Staff", noOverrides, "desk", {"MEDIA", "SCI", "MUSIC"});
    addProfile(db, "View Only", viewOnly, "viewer", {"MEDIA"});
}

} // namespace server
