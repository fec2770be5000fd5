// Sign-on, the choice of a desk, passwords and a supervisor's signature.

#include "protocol/Password.h"
#include "server/frame/Routes.h"
#include "server/signon/Passwords.h"

namespace server {
namespace {

/// The operator with this code, if the request's "PW" is theirs. The refusal does not tell which of
/// the two was wrong.
int authenticate(Call& call, const QString& code) {
    const QString password = call.text("PW");
    const auto found =
        call.db.maybe<int, QString>("SELECT id, password_hash FROM operator WHERE code = ?", code);
    if (!found || !passwordMatches(password, std::get<QString>(*found)))
        refuse(Status::NothingFound);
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
    for (const auto& [right, code] : kPrivileges)
        if (granted.contains(QString::fromUtf8(code)))
            rights |= right;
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
    for (const auto& [right, code] : kPrivileges)
        call.reply.add(code, call.may(right));
}

void listLocations(Call& call) {
    call.replyRows("LOC", "SELECT id LOC, name LNA FROM location ORDER BY name");
}

/// The privilege that the request asks a supervisor for. "OVOTR" overrides every kind of block.
Rights overrideWanted(const Call& call) {
    if (call.flagOr("OVPAT"))
        return Right::OverridePatron | Right::OverrideOther;
    if (call.flagOr("OVITM"))
        return Right::OverrideItem | Right::OverrideOther;
    if (!call.flagOr("OVOTR"))
        refuseField("OVOTR");
    return Right::OverrideOther;
}

void signOverride(Call& call) {
    const Rights wanted = overrideWanted(call);
    const int supervisor = authenticate(call, call.name("OI"));
    if (!privilegesAt(call.db, supervisor, call.desk()).hasAnyOf(wanted))
        refuse(Status::OverrideNotAuthorized);
}

} // namespace

void addSignOnRoutes(Routes& routes) {
    routes.signOn("LOGIN", signOn);
    routes.write("CHGPW", kAnyOperator, changePassword);
    routes.read("RLL", listDesks);
    routes.read("SLL", chooseDesk);
    routes.read("GETLOCS", listLocations);
    routes.read("OPOV", signOverride);
}

} // namespace server
