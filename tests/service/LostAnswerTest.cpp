// A write whose answer is lost on the line, seen from a desk at a real server process: it is settled
// under its own id, once, and whatever is sent anew is a new request.

#include "clientlib/remote/RemoteTransport.h"
#include "protocol/InventoryCodes.h"
#include "protocol/Password.h"
#include "service/Served.h"
#include "support/CuttingProxy.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr RemoteTransport::Timing kQuick{.connect = 5s};
/// An id far beyond the desk's first, at which the server clears what has outlived the horizon.
constexpr quint64 kClearedAt = 129;

/// Short enough for a test: the desk stops waiting for an answer after two seconds, as a clerk
/// who gives up would.
bool stopAfterTwoSeconds(const QString&, const RemoteTransport::Arrived& arrived) {
    return arrived(2s);
}

class LostAnswer : public testing::Test {
protected:
    LostAnswer() {
        ServerAddress address{.certificate = served.certificate()};
        readHostAndPort(proxy.where(), address);
        desk = std::make_unique<RemoteTransport>(address, kQuick);
        desk->setWait(stopAfterTwoSeconds);
        EXPECT_EQ(desk->open(), std::nullopt);
        // After a restart of the server the desk signs on again with the same password.
        desk->setSignOnAgain([](const QString&, const RemoteTransport::SignOn& signOn) {
            return signOn(encodePassword(kSamplePassword)).ok();
        });
        EXPECT_EQ(desk->send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).status,
                  Status::Ok);
        EXPECT_EQ(desk->send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
    }

    /// The settlement that the desk was told, once, of the one write that had no answer.
    Reply settledOnce(std::string_view code) {
        const std::vector<Settlement> settlements = desk->takeSettlements();
        EXPECT_EQ(settlements.size(), 1u);
        const Settlement settlement = settlements.empty() ? Settlement{} : settlements.front();
        EXPECT_EQ(settlement.code, code);
        return settlement.reply;
    }

    QString confirmationOf(const QString& note) {
        return library.db().one<QString>("SELECT confirmation_number FROM booking WHERE note = ?", note);
    }

    /// Sends while the line fails after the server has the request and stays down until the desk
    /// has stopped waiting.
    Reply sendAndLose(std::string_view code, const Message& fields) {
        proxy.loseNextAnswer();
        proxy.refuseConnections(true);
        const Reply reply = desk->send(code, fields);
        proxy.refuseConnections(false);
        return reply;
    }

    /// `count` requests, every other one a write, none of which touches what the tests look at.
    void sendBetween(int count) {
        for (int n = 0; n < count; ++n) {
            const Reply reply =
                n % 2 == 0 ? desk->send("GETLOCS", {})
                           : desk->send("NEWEGBAR", {{"EID", library.equipment("PROJ-02")},
                                                     {"BNO", QStringLiteral("T%1").arg(++m_barcodes)},
                                                     {"BSI", BarcodeStatus::Inactive}});
            ASSERT_EQ(reply.status, Status::Ok) << "request " << n << " in between";
        }
    }

    int bookingsOf(const QString& note) {
        return library.db().one<int>("SELECT count(*) FROM booking WHERE note = ?", note);
    }

    bool hasBarcode(const QString& barcode) {
        return library.db().exists("SELECT 1 FROM equipment_barcode WHERE barcode = ?", barcode);
    }

    /// What the trial shows: one line for the closing note of the issue.
    static void tell(const QString& line) { std::cout << "    " << line.toStdString() << std::endl; }

    static QString answer(const Reply& reply) {
        QString text = QString::number(toNumber(reply.status));
        for (const Message& row : reply.rows("BOOKID"))
            text += " BOOKID=" + row.text("BOOKID");
        return text;
    }

    TestLibrary library;
    ServedLibrary served{library.path()};
    CuttingProxy proxy{served.host(), served.port()};
    std::unique_ptr<RemoteTransport> desk;

private:
    int m_barcodes = 0;
};

TEST_F(LostAnswer, ASaveSentAgainAfterItsAnswerWasLostIsANewRequestThatTheServerJudges) {
    // However many requests and writes come between; far more than the answers that a server keeps.
    int day = 0;
    for (const int between : {0, 14, 20, 100}) {
        ++day;
        const QString note = QStringLiteral("lost, then %1 in between").arg(between);
        const Message booking =
            library.bookingRequest({.start = testTime(day, 12), .room = "M110", .note = note});
        const Reply lost = sendAndLose("NEWBK", booking);
        EXPECT_EQ(lost.status, Status::OperationFailed);
        EXPECT_EQ(bookingsOf(note), 1) << "the server stored it, and the desk was not told";
        sendBetween(between);
        const Message other = library.bookingRequest({.start = testTime(day, 15), .room = "M110"});
        ASSERT_EQ(desk->send("NEWBK", other).status, Status::Ok);
        // Settled before anything else was sent: the desk knows that the booking was saved.
        EXPECT_EQ(settledOnce("NEWBK").rows("BOOKID").value(0).text("CNUM"), confirmationOf(note));

        // Save pressed again: the server's own checks find the room taken by the first save.
        const Reply again = desk->send("NEWBK", booking);
        tell(QStringLiteral("%1 in between: the lost save answered %2, the same save again %3, "
                            "bookings stored %4")
                 .arg(between)
                 .arg(answer(lost), answer(again))
                 .arg(bookingsOf(note)));
        EXPECT_EQ(again.status, Status::RoomRefused) << "never the answer of the earlier save";
        EXPECT_EQ(bookingsOf(note), 1);
    }
}

TEST_F(LostAnswer, AWriteUndoneMeanwhileIsDoneAgainWhenItIsSentAnew) {
    const Message barcode{
        {"EID", library.equipment("PROJ-01")}, {"BNO", "40017"}, {"BSI", BarcodeStatus::Inactive}};
    EXPECT_EQ(sendAndLose("NEWEGBAR", barcode).status, Status::OperationFailed);
    EXPECT_TRUE(hasBarcode("40017"));
    // Reads go meanwhile, and the desk settles by itself, as the windows' timer has it.
    for (int n = 0; n < 5; ++n)
        ASSERT_EQ(desk->send("GETEDTL", {{"EID", library.equipment("PROJ-01")}}).status, Status::Ok);
    for (int round = 0; round < 50 && !desk->settle(); ++round) {
    }
    EXPECT_EQ(settledOnce("NEWEGBAR").status, Status::Ok);
    ASSERT_EQ(desk->send("REMEGBAR", barcode).status, Status::Ok);
    ASSERT_FALSE(hasBarcode("40017"));

    const Reply again = desk->send("NEWEGBAR", barcode);
    tell(QStringLiteral("the barcode added again answered %1; it is there: %2")
             .arg(answer(again), hasBarcode("40017") ? "yes" : "no"));
    EXPECT_EQ(again.status, Status::Ok);
    EXPECT_TRUE(hasBarcode("40017")) << "a success from an old record";
}

TEST_F(LostAnswer, ASaveLostBeforeTheServerRestartsIsSettledFromTheFile) {
    const QString note = QStringLiteral("lost, then a restart");
    const Message booking = library.bookingRequest({.start = testTime(2, 12), .room = "M110", .note = note});
    const Reply lost = sendAndLose("NEWBK", booking);
    served.kill();
    served.start();
    EXPECT_EQ(bookingsOf(note), 1);
    // The next request finds the loss and fails unsent; the operator signs on again, as the windows
    // offer once it has returned, and the desk asks at once.
    EXPECT_EQ(desk->send("GETLOCS", {}).status, Status::OperationFailed);
    EXPECT_FALSE(desk->wasSent());
    ASSERT_TRUE(desk->signOnAgain());
    sendBetween(3);
    EXPECT_EQ(settledOnce("NEWBK").rows("BOOKID").value(0).text("CNUM"), confirmationOf(note));

    const Reply again = desk->send("NEWBK", booking);
    tell(QStringLiteral("across a restart: the lost save answered %1, the same save again %2, bookings "
                        "stored %3")
             .arg(answer(lost), answer(again))
             .arg(bookingsOf(note)));
    EXPECT_EQ(again.status, Status::RoomRefused);
    EXPECT_EQ(bookingsOf(note), 1);
}

TEST_F(LostAnswer, ADeskThatStillWaitsGetsTheRealAnswerOnceTheLineIsBack) {
    const QString note = QStringLiteral("waited for");
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    std::thread lineBack([this] {
        std::this_thread::sleep_for(700ms);
        proxy.refuseConnections(false);
    });
    const Reply saved =
        desk->send("NEWBK", library.bookingRequest({.start = testTime(3, 12), .room = "M110", .note = note}));
    lineBack.join();
    tell(QStringLiteral("waiting through a cut line: the save answered %1").arg(answer(saved)));
    EXPECT_EQ(saved.status, Status::Ok);
    EXPECT_EQ(saved.rows("BOOKID").value(0).text("CNUM"), confirmationOf(note));
    EXPECT_EQ(bookingsOf(note), 1);
    EXPECT_TRUE(desk->takeSettlements().empty()) << "it had its answer";
}

TEST_F(LostAnswer, AWriteSentAgainAfterItsRecordHasGoneMayHaveBeenDoneAndIsNeverToldAsRefused) {
    // The clerk waits on, as through a computer that sleeps for days with its wait window up.
    desk->setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(20s); });
    const Message barcode{
        {"EID", library.equipment("PROJ-01")}, {"BNO", "40018"}, {"BSI", BarcodeStatus::Inactive}};
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    std::thread daysLater([this] {
        std::this_thread::sleep_for(500ms);
        library.db().runScript("UPDATE answered_request SET answered_at = '2000-01-01 00:00:00'");
        // Another desk's first write clears what has outlived the horizon.
        RemoteTransport other(
            ServerAddress{.host = served.host(), .port = served.port(), .certificate = served.certificate()},
            kQuick);
        EXPECT_EQ(other.open(), std::nullopt);
        EXPECT_EQ(other.send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).status,
                  Status::Ok);
        EXPECT_EQ(other.send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
        EXPECT_EQ(other
                      .send("NEWEGBAR", {{"EID", library.equipment("PROJ-02")},
                                         {"BNO", "40019"},
                                         {"BSI", BarcodeStatus::Inactive}})
                      .status,
                  Status::Ok);
        proxy.refuseConnections(false);
    });
    const Reply sentAgain = desk->send("NEWEGBAR", barcode);
    daysLater.join();
    tell(QStringLiteral("a write sent again after its record had gone answered %1; it is there: %2")
             .arg(answer(sentAgain), hasBarcode("40018") ? "yes" : "no"));
    ASSERT_TRUE(hasBarcode("40018"));
    EXPECT_EQ(sentAgain.status, Status::OperationFailed) << "a refusal of a write that was done";
    EXPECT_THAT(desk->problem().toStdString(), testing::HasSubstr("may have been done"));
    EXPECT_NE(desk->lastUnanswered(), 0u);
    const std::vector<Settlement> settlements = desk->takeSettlements();
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(settlements.front().outcome, Settlement::Outcome::CannotTell);
    EXPECT_EQ(settlements.front().reply.status, Status::StaleRequest) << "cannot tell, yet a success";
    EXPECT_EQ(settlements.front().code, "NEWEGBAR");
    EXPECT_FALSE(desk->hasUnanswered()) << "nothing is left to ask";
}

} // namespace

/// What the server says of a write that a desk asks to settle: done with its own answer, not done, or
/// cannot tell, and never "not done" of a write that it can no longer see.
TEST_F(Served, AWriteIsSettledFromItsRecordOrRecordedAsNotDoneSoThatALateCopyNeverRuns) {
    start();
    const int deskId = library.location("MEDIA");
    const auto desk = greeted();
    desk->signOn("admin", deskId);
    const int before = bookings();
    const Message booking = library.bookingRequest({.start = testTime(1, 12), .room = "M110"});

    // Its answer lost, a save is settled from its record, however far the desk's ids have gone on:
    // answers are kept by the count of a desk's writes.
    const Reply saved = desk->ask(5, "NEWBK", booking).reply;
    ASSERT_EQ(saved.status, Status::Ok);
    desk->lastId = 500;
    ASSERT_EQ(
        desk->send("NEWEGBAR",
                   {{"EID", library.equipment("PROJ-02")}, {"BNO", "T1"}, {"BSI", BarcodeStatus::Inactive}})
            .status,
        Status::Ok);
    const wire::Settled done = desk->settle(5, "NEWBK");
    EXPECT_EQ(done.outcome, Settlement::Outcome::Done);
    EXPECT_TRUE(wire::sameReply(done.reply, saved));
    EXPECT_EQ(bookings(), before + 1);

    // Asked under another code, or sent again as another request under the same id, it is refused:
    // neither learns the save's answer.
    EXPECT_EQ(desk->settle(5, "CANBK").outcome, Settlement::Outcome::CannotTell);
    EXPECT_EQ(desk->ask(5, "CANBK", {{"BOOKID", 1}}).reply.status, Status::StaleRequest);

    // One that never came is recorded as not done, and a copy that comes late is answered so.
    EXPECT_EQ(desk->settle(600, "NEWBK").outcome, Settlement::Outcome::NotDone);
    EXPECT_EQ(desk->ask(600, "NEWBK", library.bookingRequest({.start = testTime(2, 12), .room = "M110"}))
                  .reply.status,
              Status::OperationFailed);
    // A copy of a write under an id that the desk has gone past, without a record, never runs.
    EXPECT_EQ(desk->ask(550, "NEWBK", library.bookingRequest({.start = testTime(3, 12), .room = "M110"}))
                  .reply.status,
              Status::StaleRequest);
    EXPECT_EQ(bookings(), before + 1);

    // Only the operator who sent it learns what became of it, also after a restart.
    start();
    const auto again = greeted({}, desk.get());
    again->signOn("desk", deskId);
    EXPECT_EQ(again->settle(5, "NEWBK").outcome, Settlement::Outcome::CannotTell);
    again->signOn("admin", deskId);
    EXPECT_TRUE(wire::sameReply(again->settle(5, "NEWBK").reply, saved));
    EXPECT_EQ(bookings(), before + 1);

    // Nobody who has signed on, and a read, cannot be told.
    const auto stranger = greeted({}, desk.get());
    EXPECT_EQ(stranger->settle(5, "NEWBK").outcome, Settlement::Outcome::CannotTell);
}

/// Records that go with the horizon, or by the count of a desk's writes, leave the mark of how far
/// they went: what was done among them is never taken for not done, and a late copy never runs.
TEST_F(Served, AWriteWhoseRecordHasGoneCannotBeToldAndItsLateCopyNeverRuns) {
    start();
    const auto desk = greeted();
    desk->signOn("admin", library.location("MEDIA"));
    const auto barcode = [&](int n) {
        return Message{{"EID", library.equipment("PROJ-02")},
                       {"BNO", QStringLiteral("G%1").arg(n)},
                       {"BSI", BarcodeStatus::Inactive}};
    };
    const auto stored = [&](int n) {
        return library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = ?",
                                     QStringLiteral("G%1").arg(n));
    };
    ASSERT_EQ(desk->ask(10, "NEWEGBAR", barcode(10)).reply.status, Status::Ok);
    // Aged beyond the horizon, as a desk that slept for days would find it.
    library.db().runScript("UPDATE answered_request SET answered_at = '2000-01-01 00:00:00'");
    ASSERT_EQ(desk->ask(kClearedAt, "NEWEGBAR", barcode(11)).reply.status, Status::Ok);
    EXPECT_EQ(desk->settle(10, "NEWEGBAR").outcome, Settlement::Outcome::CannotTell) << "it was done";
    EXPECT_EQ(desk->ask(10, "NEWEGBAR", barcode(10)).reply.status, Status::StaleRequest);
    EXPECT_EQ(stored(10), 1);

    // By count: far more writes than are kept.
    for (quint64 id = kClearedAt + 1; id <= kClearedAt + 2 * wire::kAnswersKeptPerDesk; ++id)
        ASSERT_EQ(desk->ask(id, "NEWEGBAR", barcode(static_cast<int>(id))).reply.status, Status::Ok);
    EXPECT_EQ(desk->settle(kClearedAt + 1, "NEWEGBAR").outcome, Settlement::Outcome::CannotTell);
    EXPECT_EQ(desk->ask(kClearedAt + 1, "NEWEGBAR", barcode(static_cast<int>(kClearedAt) + 1)).reply.status,
              Status::StaleRequest);
    EXPECT_EQ(stored(static_cast<int>(kClearedAt) + 1), 1);
    const quint64 last = kClearedAt + 2 * wire::kAnswersKeptPerDesk;
    EXPECT_EQ(desk->settle(last, "NEWEGBAR").outcome, Settlement::Outcome::Done);
}

/// The library keeps a desk's ids in their order as signed numbers, so an id beyond any that a desk
/// reaches is a broken frame: it is refused with its connection, and cannot turn that order round for
/// a late copy.
TEST_F(Served, AnIdBeyondAnyThatADeskReachesIsRefusedSoThatALateCopyNeverRuns) {
    start();
    const int deskId = library.location("MEDIA");
    const auto barcode = [&](const QString& name) {
        return Message{
            {"EID", library.equipment("PROJ-02")}, {"BNO", name}, {"BSI", BarcodeStatus::Inactive}};
    };
    const auto stored = [&](const QString& name) {
        return library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = ?", name);
    };
    const auto desk = greeted();
    desk->signOn("admin", deskId);
    ASSERT_EQ(desk->ask(5, "NEWEGBAR", barcode("H5")).reply.status, Status::Ok);

    constexpr quint64 kHalfway = quint64{1} << 63;
    for (const quint64 id : {kHalfway + 10, kHalfway + 9, ~quint64{0}}) {
        SCOPED_TRACE(id);
        const auto beyond = greeted({}, desk.get());
        beyond->signOn("admin", deskId);
        beyond->send(wire::Request{.id = id, .code = "NEWEGBAR", .fields = barcode("HIGH")});
        const auto frame = beyond->next();
        const auto* refused = frame ? std::get_if<wire::Refused>(&*frame) : nullptr;
        ASSERT_NE(refused, nullptr) << "it was answered";
        EXPECT_EQ(refused->reason, wire::RefusalReason::Malformed);
        EXPECT_TRUE(beyond->closed());
    }
    const auto again = greeted({}, desk.get());
    again->signOn("admin", deskId);
    EXPECT_EQ(again->ask(6, "NEWEGBAR", barcode("H6")).reply.status, Status::Ok);
    EXPECT_EQ(again->ask(4, "NEWEGBAR", barcode("H4")).reply.status, Status::StaleRequest);
    EXPECT_EQ(stored("HIGH"), 0);
    EXPECT_EQ(stored("H4"), 0);
    EXPECT_EQ(stored("H5") + stored("H6"), 2);
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("it sent a frame that cannot be read"));
}

/// A desk that asks what it likes, in any order: it learns nothing that is not its own, and what the
/// server keeps of it stays within the count.
/// The greeting's horizon holds for every answer: for a desk that wrote once and never again, whatever
/// ids the others' writes fall on, and while no write comes at all.
TEST_F(Served, NoAnswerIsKeptBeyondTheHorizonThatTheGreetingGives) {
    const QDateTime now = libraryNow();
    const auto restoreClock = qScopeGuard([&] { setLibraryNow(now); });
    start();
    const int deskId = library.location("MEDIA");
    const auto once = greeted();
    once->signOn("admin", deskId);
    const auto other = greeted();
    other->signOn("admin", deskId);
    const auto barcode = [&](const QString& number) {
        return Message{
            {"EID", library.equipment("PROJ-02")}, {"BNO", number}, {"BSI", BarcodeStatus::Inactive}};
    };
    const auto stored = [&](const QString& number) {
        return library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = ?", number);
    };
    const auto kept = [&] { return library.db().one<int>("SELECT count(*) FROM answered_request"); };
    ASSERT_EQ(once->ask(5, "NEWEGBAR", barcode("H5")).reply.status, Status::Ok);
    ASSERT_EQ(other->ask(7, "NEWEGBAR", barcode("H7")).reply.status, Status::Ok);
    ASSERT_EQ(other->ask(8, "NEWEGBAR", barcode("H8")).reply.status, Status::Ok);

    // A minute beyond the horizon, a question about the write and a copy of it sent again are answered
    // as for a record that has gone, before anything has cleared it.
    const qint64 horizon = std::chrono::seconds(wire::kAnswersKeptFor).count();
    setLibraryNow(now.addSecs(horizon + 60));
    EXPECT_EQ(kept(), 3);
    EXPECT_EQ(once->settle(5, "NEWEGBAR").outcome, Settlement::Outcome::CannotTell) << "it was done";
    EXPECT_EQ(once->ask(5, "NEWEGBAR", barcode("H5")).reply.status, Status::StaleRequest);
    EXPECT_EQ(stored("H5"), 1);

    // The next write of any desk, on an id of no round number, clears them, and keeps its own.
    ASSERT_EQ(other->ask(10, "NEWEGBAR", barcode("H10")).reply.status, Status::Ok);
    EXPECT_EQ(kept(), 1);
    EXPECT_EQ(once->settle(5, "NEWEGBAR").outcome, Settlement::Outcome::CannotTell);
    EXPECT_EQ(other->settle(10, "NEWEGBAR").outcome, Settlement::Outcome::Done);

    // Without any write, the service clears what outlives the horizon by itself.
    setLibraryNow(now.addSecs(2 * (horizon + 60)));
    EXPECT_TRUE(RawDesk::waitUntil([&] { return kept() == 0; }, 40s));
}

TEST_F(Served, SettleQuestionsOfAnyIdsKeepNoMoreThanTheCountAndRecordNothingOfAReadOrARound) {
    start();
    const int deskId = library.location("MEDIA");
    const auto desk = greeted();
    desk->signOn("admin", deskId);
    const auto kept = [&](const RawDesk& of) {
        return library.db().one<int>("SELECT count(*) FROM answered_request WHERE desk = ?",
                                     QString::fromLatin1(of.desk.toHex()));
    };

    // A read, the monitor's round and a sign-on record nothing, and cannot be told.
    for (const char* code : {"GETLOCS", "GECN", "LOGIN"})
        EXPECT_EQ(desk->settle(7, code).outcome, Settlement::Outcome::CannotTell) << code;
    EXPECT_EQ(kept(*desk), 0);

    // Writes that never came, upwards, downwards and far apart: below what has been cleared, the
    // server cannot tell, and records nothing.
    QList<quint64> ids;
    for (quint64 id = 100; id < 140; ++id)
        ids << id << 1000 - id << id * 1'000'003;
    for (const quint64 id : std::as_const(ids)) {
        const Settlement::Outcome outcome = desk->settle(id, "NEWBK").outcome;
        ASSERT_NE(outcome, Settlement::Outcome::Done) << id;
    }
    EXPECT_EQ(kept(*desk), wire::kAnswersKeptPerDesk);

    // Another desk of the same operator, that asks for the same ids, learns nothing of them.
    const Message booking = library.bookingRequest({.start = testTime(1, 12), .room = "M110"});
    const Reply saved = desk->ask(200'000'000'000, "NEWBK", booking).reply;
    ASSERT_EQ(saved.status, Status::Ok);
    const auto other = greeted();
    other->signOn("admin", deskId);
    EXPECT_NE(other->settle(200'000'000'000, "NEWBK").outcome, Settlement::Outcome::Done);
    EXPECT_TRUE(wire::sameReply(desk->ask(200'000'000'000, "NEWBK", booking).reply, saved));
}
