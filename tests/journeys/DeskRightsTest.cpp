// What the server itself holds a desk to, whatever its program sends: the overrides of a save, the
// choice of a desk before anything else, and the guessing of passwords.

#include "Soundness.h"
#include "protocol/Password.h"
#include "server/signon/Passwords.h"
#include "support/library/DeskProcess.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>
#include <QThread>

#include <gmock/gmock.h>

namespace {

using enum Status;
using server::BookingPlan;

/// The sample library without its bookings, with `desk`, who may override nothing, at the media centre.
class DeskRights : public testing::Test {
protected:
    DeskRights() { library.clearBookings(); }
    ~DeskRights() override { expectSound(library.db()); }

    Message booking(const BookingPlan& plan) { return library.bookingRequest(plan); }
    int bookingCount() { return library.db().one<int>("SELECT count(*) FROM booking"); }

    /// A supervisor's signature for the desk.
    Status sign(TestConnection& desk, Tag privilege) {
        return desk
            .send("OPOV", {{privilege, true}, {"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}})
            .status;
    }

    TestLibrary library;
    TestConnection desk = library.signOn("desk");
};

/// What a booking needs: the validations that find it, each with its fields or else the booking's own,
/// the privilege that overrides it, and what a save without the override answers.
struct Block {
    const char* what;
    BookingPlan plan;
    std::vector<std::pair<std::string, Message>> validations;
    Tag privilege;
    Status reason;
    bool canOverride = true;
};

} // namespace

TEST_F(DeskRights, ASaveNeedsTheOverrideThatItsValidationAsked) {
    const auto patron = [&](const char* name) {
        return std::pair<std::string, Message>(
            "VALRP", {{"PID", library.patron(name)}, {"PGID", library.patronGroup("UGRAD")}});
    };
    // clang-format off
    const Block blocks[] = {
        {"an expired patron", {.patron = "Bell"}, {patron("Bell")}, "OVPAT", PatronIdExpired, false},
        {"a lost card", {.patron = "Dunn"}, {patron("Dunn")}, "OVPAT", BarcodeNotActive, false},
        {"fees over the limit", {.patron = "Ellis"}, {patron("Ellis")}, "OVPAT", PatronOverLimits},
        {"a piece in maintenance", {.equipment = {"PROJ-05"}}, {{"VES", {{"EID", library.equipment("PROJ-05")}}}},
         "OVOTR", EquipmentStatus},
        {"a missing item", {.items = {"31018"}}, {{"VITMUSG", {}}}, "OVOTR", ItemStatus},
        {"a media type that the group may neither book nor pick up", {.patron = "Sato", .items = {"31009"}},
         {{"VIUL", {}}, {"VALPLO", {}}}, "OVITM", ItemNotAuthorized},
        {"a room that the group may not book", {.patron = "Sato", .room = "M110"}, {{"CRMTM", {}}}, "OVITM",
         ItemNotAuthorized},
        {"one item more than the group may have", {.patron = "Sato", .items = {"31001", "31002", "31003", "31004"}},
         {{"VIUL", {}}}, "OVOTR", OverItemLimit},
    };
    // clang-format on
    int day = 1;
    for (Block block : blocks) {
        SCOPED_TRACE(block.what);
        block.plan.start = testTime(++day, 9);
        block.plan.end = testTime(day, 11);
        const Message request = booking(block.plan);
        const auto validate = [&](const std::pair<std::string, Message>& validation) {
            const auto& [code, fields] = validation;
            EXPECT_NE(desk.send(code, fields.isEmpty() ? request : fields).status, Ok) << code;
        };

        const int before = bookingCount();
        EXPECT_EQ(desk.send("NEWBK", request).status, block.reason) << "without asking";
        validate(block.validations.front());
        EXPECT_EQ(desk.send("NEWBK", request).status, block.reason) << "without a signature";
        EXPECT_EQ(bookingCount(), before);

        for (const auto& validation : block.validations) {
            validate(validation);
            EXPECT_EQ(sign(desk, block.privilege), Ok);
        }
        EXPECT_EQ(desk.send("NEWBK", request).status, block.canOverride ? Ok : block.reason) << "signed";

        // An operator who holds the privilege needs nobody's signature.
        block.plan.start = block.plan.start.addSecs(4 * 60 * 60);
        block.plan.end = block.plan.end.addSecs(4 * 60 * 60);
        EXPECT_EQ(library.signOn("admin").send("NEWBK", booking(block.plan)).status,
                  block.canOverride ? Ok : block.reason);
    }
}

TEST_F(DeskRights, ASignatureGrantsWhatTheClerkWasJustShownAndNothingElse) {
    const Message ellis{{"PID", library.patron("Ellis")}, {"PGID", library.patronGroup("UGRAD")}};
    const Message forEllis = booking({.patron = "Ellis", .start = testTime(1, 9), .end = testTime(1, 10)});

    desk.send("VALRP", ellis);
    EXPECT_EQ(sign(desk, "OVITM"), Ok) << "a privilege that does not override fees";
    EXPECT_EQ(desk.send("NEWBK", forEllis).status, PatronOverLimits);

    desk.send("VALRP", ellis);
    desk.ok("GETLOCS");
    EXPECT_EQ(sign(desk, "OVPAT"), Ok) << "after another request";
    EXPECT_EQ(desk.send("NEWBK", forEllis).status, PatronOverLimits);

    // Two booking windows: each save uses the grant that matches it, in either order.
    desk.send("VALRP", ellis);
    sign(desk, "OVPAT");
    desk.send("VES", {{"EID", library.equipment("PROJ-05")}});
    sign(desk, "OVOTR");
    EXPECT_EQ(desk.send("NEWBK", booking({.start = testTime(2, 9), .equipment = {"PROJ-05"}})).status, Ok);
    EXPECT_EQ(desk.send("NEWBK", forEllis).status, Ok);
    const Message another = booking({.patron = "Ellis", .start = testTime(3, 9), .equipment = {"PROJ-05"}});
    EXPECT_EQ(desk.send("NEWBK", another).status, Ok) << "both";

    // A supervisor signs for the desk as it was chosen; choosing one again starts afresh.
    desk.ok("SLL", {{"LOC", library.location("MEDIA")}});
    EXPECT_EQ(desk.send("NEWBK", booking({.patron = "Ellis", .start = testTime(4, 9)})).status,
              PatronOverLimits);
}

TEST_F(DeskRights, AnUpdateAsksOnlyOfWhatItChanges) {
    TestConnection admin = library.signOn("admin");
    BookingPlan plan{.patron = "Ellis", .start = testTime(1, 9), .end = testTime(1, 10)};
    const int id = admin.ok("NEWBK", booking(plan)).rows("BOOKID").value(0).number("BOOKID");
    const auto update = [&](const BookingPlan& changed) {
        return desk.send("UPDBK", booking(changed).append(library.db().one(
                                      "SELECT id BOOKID, update_stamp STAMP FROM booking WHERE id = ?", id)));
    };

    plan.end = testTime(1, 11);
    EXPECT_EQ(update(plan).status, Ok) << "the same patron, later";
    plan.equipment = {"PROJ-05"};
    EXPECT_EQ(update(plan).status, EquipmentStatus);
    plan.equipment = {};
    plan.patron = "Bell";
    EXPECT_EQ(update(plan).status, PatronIdExpired);
    EXPECT_EQ(library.db().one<QString>("SELECT end_time || ' ' || equipment_count FROM booking_listing"),
              "2025-03-13 11:00:00 0");
}

TEST_F(DeskRights, BeforeADeskIsChosenNoPatronIsShown) {
    const int abbott = library.patron("Abbott");
    const int booking = library.booking({});
    const std::pair<const char*, Message> lookUps[] = {
        {"PRDTLS", {{"PID", abbott}, {"BOOKID", booking}}},
        {"GPAI", {{"PID", abbott}}},
        {"GPBAR", {{"PID", abbott}}},
        {"GETOPS", {}},
    };
    for (const char* operatorCode : {"nodesk", "viewer"}) {
        DeskProcess program;
        EXPECT_EQ(program.ask("LOGIN", {{"OI", operatorCode}, {"PW", kSamplePassword}}).value(0), "0");
        for (const auto& [code, request] : lookUps)
            EXPECT_EQ(program.ask(code, request).value(0), "-97") << operatorCode << ' ' << code;
        EXPECT_EQ(program.ask("CHGPW", {{"PW", kSamplePassword}, {"NPW", kSamplePassword}}).value(0), "0");
    }

    // At a desk, the details need a right that deals with patrons; the staff list is everyone's.
    library.db().run(
        "DELETE FROM security_profile_privilege WHERE security_profile_id = "
        "(SELECT id FROM security_profile WHERE name = 'View Only') AND privilege NOT LIKE 'EQ%'");
    DeskProcess viewer(library.location("MEDIA"), "viewer");
    for (const auto& [code, request] : lookUps)
        EXPECT_EQ(viewer.ask(code, request).value(0), QString(code) == "GETOPS" ? "0" : "-97") << code;
    DeskProcess clerk(library.location("MEDIA"));
    for (const auto& [code, request] : lookUps)
        EXPECT_EQ(clerk.ask(code, request).value(0), "0") << code;
}

TEST_F(DeskRights, AWrongPasswordTakesAsLongForAnyIdAndSlowsTheAccountDown) {
    // With the full cost of a hash, a check takes long enough to be seen.
    library.db().run("UPDATE operator SET password_hash = ?",
                     server::hashPassword(encodePassword(kSamplePassword), server::HashCost::Full));
    DeskProcess program;
    const auto timed = [&](const QString& operatorCode, const QString& password) {
        QElapsedTimer clock;
        clock.start();
        const QString status = program.ask("LOGIN", {{"OI", operatorCode}, {"PW", password}}).value(0);
        return std::pair(status, clock.elapsed());
    };
    qint64 known = 0;
    qint64 unknown = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto [knownStatus, knownTime] = timed("desk", "guess");
        const auto [unknownStatus, unknownTime] = timed(QStringLiteral("nobody%1").arg(attempt), "guess");
        EXPECT_EQ(knownStatus, "-100");
        EXPECT_EQ(unknownStatus, "-100");
        known += knownTime;
        unknown += unknownTime;
    }
    EXPECT_GT(unknown * 3, known) << known << " ms against " << unknown << " ms";

    // The fourth attempt waits a second, without a look at the password, and costs the server nothing.
    const auto [waiting, waitTime] = timed("DESK", kSamplePassword);
    EXPECT_EQ(waiting, "-100");
    EXPECT_LT(waitTime * 3, known);
    EXPECT_EQ(timed("admin", kSamplePassword).first, "0") << "another account";
    QThread::msleep(1100);
    EXPECT_EQ(timed("desk", kSamplePassword).first, "0");
}
