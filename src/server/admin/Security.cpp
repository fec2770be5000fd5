#include "server/admin/AdminRoutes.h"
#include "server/admin/NamedRecords.h"

namespace server {
namespace {

constexpr UniqueText kProfileName{.tag = "PN", .column = "name", .longest = 50};

void getProfile(Call& call) {
    const QStringList granted =
        call.db.all<QString>("SELECT privilege FROM security_profile_privilege WHERE security_profile_id = ?",
                             call.id("ID", "security_profile"));
    for (const RightCode& privilege : kPrivileges)
        if (!privilege.profileFlag.empty())
            call.reply.add(privilege.profileFlag, granted.contains(QString::fromUtf8(privilege.code)));
}

void saveProfile(Save save, Call& call) {
    const int id = saveNamedRecord(call, save, "security_profile", {kProfileName}, {});
    const Sql grant = "INSERT OR IGNORE INTO security_profile_privilege VALUES (?, ?)";
    const Sql revoke =
        "DELETE FROM security_profile_privilege WHERE security_profile_id = ? AND privilege = ?";
    // The fee privileges have no flag, and a save leaves them as they are.
    for (const RightCode& privilege : kPrivileges)
        if (!privilege.profileFlag.empty())
            call.db.run(call.flag(privilege.profileFlag) ? grant : revoke, id,
                        QString::fromUtf8(privilege.code));
}

void listHolders(Call& call) {
    call.replyRows("OI",
                   R"(SELECT o.code OI, o.name [ON]
                      FROM operator o JOIN security_profile_operator h ON h.operator_id = o.id
                      WHERE h.security_profile_id = ? ORDER BY o.code)",
                   call.id("ID", "security_profile"));
}

void listOperators(Call& call) {
    call.replyRows("OI", R"(SELECT o.code OI, o.name [ON], ifnull(h.security_profile_id, 0) PI
                            FROM operator o LEFT JOIN security_profile_operator h ON h.operator_id = o.id
                            ORDER BY o.code)");
}

int namedOperator(const Call& call) {
    return call.db.one<int>("SELECT id FROM operator WHERE code = ?", call.name("OI"));
}

void giveProfile(Call& call) {
    const int operatorId = namedOperator(call);
    if (!call.db.run("INSERT OR IGNORE INTO security_profile_operator VALUES (?, ?)", operatorId,
                     call.id("ID", "security_profile")))
        refuse(Status::DuplicateName);
}

void takeProfile(Call& call) {
    if (!call.db.run("DELETE FROM security_profile_operator WHERE operator_id = ?", namedOperator(call)))
        fail("the operator has no profile");
}

void changeProfile(Call& call) {
    takeProfile(call);
    giveProfile(call);
}

void listLocations(Call& call) {
    call.replyRows("ID", R"(SELECT id ID, name LN, code LC,
                                   (SELECT count(*) FROM security_profile_location WHERE location_id = l.id) CT
                            FROM location l ORDER BY name COLLATE FOLD)");
}

void listProfilesAtLocation(Call& call) {
    call.replyRows("ID", "SELECT security_profile_id ID FROM security_profile_location WHERE location_id = ?",
                   call.id("ID", "location"));
}

Values assignment(const Call& call) {
    return {call.id("PI", "security_profile"), call.id("LI", "location")};
}

void assignToLocation(Call& call) {
    if (!call.db.run("INSERT OR IGNORE INTO security_profile_location VALUES (?, ?)", assignment(call)))
        refuse(Status::DuplicateName);
}

void removeFromLocation(Call& call) {
    if (!call.db.run(
            "DELETE FROM security_profile_location WHERE security_profile_id = ? AND location_id = ?",
            assignment(call)))
        fail("the profile is not assigned to the location");
}

} // namespace

void addSecurityRoutes(Routes& routes) {
    routes.read("LstMSSecPro", Right::Security, listNames("security_profile", "PN"));
    routes.read("LstMSSecProA", Right::Security, listHolders);
    routes.read("GetMSSecPro", Right::Security, getProfile);
    routes.write("AddMSSecPro", Right::Security, std::bind_front(saveProfile, Save::Add));
    routes.write("UpdMSSecPro", Right::Security, std::bind_front(saveProfile, Save::Update));
    routes.write("DelMSSecPro", Right::Security,
                 [](Call& call) { deleteUnusedRecord(call, "security_profile"); });

    routes.read("LstMSOper", Right::Security, listOperators);
    routes.write("AddMSOper", Right::Security, giveProfile);
    routes.write("UpdMSOper", Right::Security, changeProfile);
    routes.write("DelMSOper", Right::Security, takeProfile);

    routes.read("LstMSLoc", Right::Security | Right::Policies, listLocations);
    routes.read("LstMSLocA", Right::Security, listProfilesAtLocation);
    routes.write("AddMSLoc", Right::Security, assignToLocation);
    routes.write("DelMSLoc", Right::Security, removeFromLocation);
}

} // namespace server
