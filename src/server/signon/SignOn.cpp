// Sign-on, the choice of a desk, passwords and a supervisor's signature.

#include "protocol/Password.h"
#include "server/frame/Routes.h"
#include "server/signon/Passwords.h"
#include "server/signon/SignOnLimits.h"

namespace server {
namespace {

/// The operator with this code, if the request's "PW" is theirs. The refusal does not tell which of
/// the two was wrong, nor does the time that it takes: an unknown code is checked against another
/// operator's hash, which costs as much. While the code must wait after failed attempts, it is refused
/// at once.
int authenticate(Call& call, const QString& code) {
    const QString password = call.text("PW");
    BackOff& failures = failedSignOns();
    const QString key = signOnKey(code);
    if (failures.waiting(key))
        refuse(Status::NothingFound);
    const auto found =
        call.db.maybe<int, QString>("SELECT id, password_hash FROM operator WHERE code = ?", code);
    const auto anyHash = [&] {
        return call.db.maybe<QString>("SELECT password_hash FROM operator ORDER BY id LIMIT 1");
    };
    const std::optional<QString> hash = found ? std::get<QString>(*found) : anyHash();
    // Checked also for an unknown id, which so costs as much.
    const bool matches = hash && passwordMatches(password, *hash);
    if (!found || !matches) {
        failures.failed(key);
        refuse(Status::NothingFound);
    }
    failures.succeeded(key);
    return std::get<int>(*found);
}

Rights administrationRights(Store& db, int operatorId) {
    const auto [security, policies] = db.one<bool, bool>(
        "SELECT administers_security, administers_policies FROM operator WHERE id = ?", operatorId);
    return (security ? Right::Security : Rights()) | (policies ? Right::Policies : Rights());
}

/// What the operator's profile grants at a location; nothing where it is not assigned.
Rights privilegesAt(Store& db, int operatorId, int locationId) {
    const QStringList granted = db.all<QString>(
        "SELECT privilege FROM operator_desk JOIN security_profile_privilege USING (security_profile_id)"
        " WHERE operator_id = ? AND location_id = ?",
        operatorId, locationId);
    Rights rights;
    for (const RightCode& privilege : kPrivileges)
        if (granted.contains(QString::fromUtf8(privilege.code)))
            rights |= privilege.right;
    return rights;
}

void signOn(Call& call) {
    call.session = {};
    const int id = authenticate(call, call.name("OI"));
    const auto [code, name] =
        call.db.one<QString, QString>("SELECT code, name FROM operator WHERE id = ?", id);
    call.session = {.operatorId = id, .operatorCode = code, .rights = administrationRights(call.db, id)};
    call.reply.add("OI", code).add("ON", name);
    // A library that can only be read is said once, at log-in.
    if (const QString& reason = call.db.readOnlyReason(); !reason.isEmpty())
        call.reply.add("LIBMSG", reason);
}

void changePassword(Call& call) {
    const QString replacement = call.name("NPW");
    if (replacement == encodePassword({}))
        refuseField("NPW");
    const int id = authenticate(call, call.session.operatorCode);
    call.db.update("operator", id, {{"password_hash", hashPassword(replacement)}});
}

void listDesks(Call& call) {
    call.replyRows("LNA",
                   "SELECT l.name LNA, l.id LOC, l.owning_library OLN"
                   "  FROM operator_desk d JOIN location l ON l.id = d.location_id"
                   " WHERE d.operator_id = ? ORDER BY l.name",
                   call.session.operatorId);
}

void chooseDesk(Call& call) {
    const int operatorId = call.session.operatorId;
    const int desk = call.number("LOC");
    if (!call.db.exists("SELECT 1 FROM operator_desk WHERE operator_id = ? AND location_id = ?", operatorId,
                        desk))
        fail(QStringLiteral("location %1 is not a desk of %2").arg(desk).arg(call.session.operatorCode));

    call.session.rights = administrationRights(call.db, operatorId) | privilegesAt(call.db, operatorId, desk);
    call.session.deskId = desk;
    // A supervisor signs for one desk.
    call.session.overrides = {};
    for (const RightCode& privilege : kPrivileges)
        call.reply.add(privilege.code, call.may(privilege.right));
}

void listLocations(Call& call) {
    call.replyRows("LOC", "SELECT id LOC, name LNA FROM location ORDER BY name");
}

/// The privilege that the request asks a supervisor for.
Right overrideWanted(const Call& call) {
    for (const Right asked : {Right::OverridePatron, Right::OverrideItem})
        if (call.flagOr(privilegeCode(asked)))
            return asked;
    if (!call.flagOr(privilegeCode(Right::OverrideOther)))
        refuseField(privilegeCode(Right::OverrideOther));
    return Right::OverrideOther;
}

/// A supervisor signs for what the clerk's latest validation found. "OVOTR" overrides every kind of block.
void signOverride(Call& call) {
    const Right wanted = overrideWanted(call);
    const int supervisor = authenticate(call, call.name("OI"));
    if (!privilegesAt(call.db, supervisor, call.desk()).hasAnyOf(wanted | Right::OverrideOther))
        refuse(Status::OverrideNotAuthorized);
    call.session.overrides.grant(wanted);
}

} // namespace

void addSignOnRoutes(Routes& routes) {
    routes.signOn("LOGIN", signOn);
    routes.account("CHGPW", Route::Kind::Write, changePassword);
    routes.account("RLL", Route::Kind::Read, listDesks);
    routes.account("SLL", Route::Kind::Read, chooseDesk);
    routes.account("GETLOCS", Route::Kind::Read, listLocations);
    routes.signature("OPOV", signOverride);
}

} // namespace server
