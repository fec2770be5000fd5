// Whether a patron may book, and how much.

#include "protocol/InventoryCodes.h"
#include "server/booking/BookingDraft.h"
#include "server/booking/BookingListing.h"
#include "server/booking/Findings.h"
#include "server/frame/Routes.h"
#include "server/policy/DeskPolicy.h"

namespace server {
namespace {

int activeBookings(Store& db, int patronId) {
    return db.one<int>("SELECT count(*) FROM booking WHERE patron_id = ? AND status IN (0, 99)", patronId);
}

bool hasExpired(const Call& call, int patronId) {
    return call.db.exists("SELECT 1 FROM patron WHERE id = ? AND expires_on < ?", patronId, call.now.date());
}

/// Refuses a patron over a limit of the policy, with a "VUF" row for each, unless a save may pass it.
void checkLimits(Call& call, int patronId, int patronGroupId, Judging judging) {
    const PatronRule rule = DeskPolicy(call.db, call.desk()).patronRule(patronGroupId);
    const auto [late, cancelled, unclaimed, balance] =
        call.db.one<int, int, int, qint64>("SELECT late_returns, cancelled_bookings, unclaimed_bookings, "
                                           "balance FROM patron_listing WHERE id = ?",
                                           patronId);

    Rows limits;
    const auto check = [&](PatronLimit limit, int maximum, qint64 amount, QString (*toText)(qint64)) {
        if (maximum != kNoLimit && amount > maximum)
            limits.append({{"VUF", limit}, {"VD1", toText(maximum)}, {"VD2", toText(amount)}});
    };
    const auto count = [](qint64 number) { return QString::number(number); };
    // The override window shows these as they come, so they travel in whole units with decimals.
    const auto money = [](qint64 hundredths) {
        return QString::number(static_cast<double>(hundredths) / 100, 'f', 2);
    };
    check(PatronLimit::Bookings, rule.maxBookings, activeBookings(call.db, patronId), count);
    check(PatronLimit::LateReturns, rule.maxLateReturns, late, count);
    check(PatronLimit::CancelledBookings, rule.maxCancelled, cancelled, count);
    check(PatronLimit::UnclaimedBookings, rule.maxUnclaimed, unclaimed, count);
    check(PatronLimit::Fees, rule.maxBalance, balance, money);
    if (limits.isEmpty())
        return;

    const Override over{Status::PatronOverLimits, PatronSubject{patronId, patronGroupId}};
    if (judging == Judging::Validation)
        call.session.overrides.offer(over);
    else if (call.session.overrides.allows(over, call.session.rights))
        return;
    call.replyRows("VUF", limits);
    refuse(Status::PatronOverLimits);
}

/// Whether the patron may book, or pick up when `patronGroupId` is 0. Nobody can override an inactive
/// barcode, an expired patron or mail on hold: the desk drops such a patron.
void judgePatron(Call& call, int patronId, int patronGroupId, Judging judging) {
    if (!call.db.exists("SELECT 1 FROM patron_barcode WHERE patron_id = ? AND status_id = ? AND ? IN (0, "
                        "patron_group_id)",
                        patronId, BarcodeStatus::Active, patronGroupId))
        refuse(Status::BarcodeNotActive);
    if (hasExpired(call, patronId))
        refuse(Status::PatronIdExpired);
    if (call.db.one<bool>("SELECT hold_mail FROM patron WHERE id = ?", patronId))
        refuse(Status::HoldMail);
    if (patronGroupId != 0)
        checkLimits(call, patronId, patronGroupId, judging);
}

void validatePatron(Call& call) {
    const int patronId = call.id("PID", "patron");
    const bool onlyPicksUp = call.flagOr("PUP");
    const int patronGroupId = onlyPicksUp ? 0 : call.id("PGID", "patron_group");
    call.replyFields("SELECT popup_note PPN FROM patron_listing WHERE id = ?", patronId);
    judgePatron(call, patronId, patronGroupId, Judging::Validation);
}

/// Patron 0 is asked about after a refused requester, and has no limits.
void patronPrivileges(Call& call) {
    const int patronId = call.number("PID") == 0 ? 0 : call.id("PID", "patron");
    if (hasExpired(call, patronId))
        refuse(Status::PatronIdExpired);
    const PatronRule rule =
        DeskPolicy(call.db, call.desk()).patronRule(patronId == 0 ? 0 : readPatronGroup(call));
    call.reply.add("ICNT", rule.maxItems)
        .add("ECNT", rule.maxEquipment)
        .add("BKM", rule.maxBookings)
        .add("BCNT", activeBookings(call.db, patronId))
        .add("PVALD",
             call.db.maybe<QString>("SELECT expires_on FROM patron WHERE id = ?", patronId).value_or(""));
}

} // namespace

void requirePatron(Call& call, int patronId, int patronGroupId) {
    judgePatron(call, patronId, patronGroupId, Judging::Save);
}

void addPatronCheckRoutes(Routes& routes) {
    routes.read("VALRP", kPatronAccess, validatePatron);
    routes.read("PATPRIV", kPatronAccess, patronPrivileges);
}

} // namespace server
