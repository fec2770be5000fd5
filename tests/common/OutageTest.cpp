// The desk through an outage of the library server, on the road that the programs' `main` builds:
// the workstation's transport, opened while the program starts, under the program's one request.

#include "clientlib/PasswordEncoder.h"
#include "common/Startup.h"
#include "connection/WorkstationTransport.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "support/CuttingProxy.h"
#include "support/Testing.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

namespace {

using namespace std::chrono_literals;

class Outage : public testing::Test {
protected:
    Outage() {
        qputenv("QUORVEL_SERVER", proxy.where().toUtf8());
        qputenv("QUORVEL_SERVER_CERTIFICATE", served.certificate().toUtf8());
        const std::shared_ptr<Transport> road = openedWhileStarting(workstationTransport(
            writeLog,
            [this](const QString& operatorId, const RemoteTransport::SignOn& signOn) {
                return signOnAgain(operatorId, signOn);
            },
            [this](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(m_patience); }));
        qunsetenv("QUORVEL_SERVER");
        qunsetenv("QUORVEL_SERVER_CERTIFICATE");
        EXPECT_EQ(road->open(), std::nullopt);
        gRequest.setTransport(road);
        EXPECT_EQ(gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}}),
                  Status::Ok);
        EXPECT_EQ(gRequest.Send("SLL", {{"LOC", library.location("MEDIA")}}), Status::Ok);
    }
    ~Outage() override { gRequest.setTransport(nullptr); }

    /// A save whose answer is lost while the line stays down: the clerk stops waiting for it.
    Status loseASave(int day) {
        proxy.loseNextAnswer();
        proxy.refuseConnections(true);
        return gRequest.Send("NEWBK", library.bookingRequest({.start = testTime(day, 12), .room = "M110"}));
    }

    virtual bool signOnAgain(const QString&, const RemoteTransport::SignOn&) { return false; }

    int bookings() {
        return library.db().one<int>("SELECT count(*) FROM booking WHERE room_id = ?", library.room("M110"));
    }

    TestLibrary library;
    ServedLibrary served{library.path()};
    CuttingProxy proxy{served.host(), served.port()};
    std::chrono::milliseconds m_patience = 2s;
};

TEST_F(Outage, AskingByItselfWhileTheServerCannotBeReachedNeverHoldsTheWindows) {
    EXPECT_EQ(loseASave(1), Status::OperationFailed);
    ASSERT_NE(gRequest.lastUnanswered(), 0u);
    ASSERT_NE(gRequest.settling(), nullptr);
    QElapsedTimer unreachable;
    unreachable.start();
    for (int tick = 0; tick < 10; ++tick)
        gRequest.settling()->tick();
    EXPECT_LT(unreachable.elapsed(), 300) << "ten seconds of asking by itself";
    EXPECT_TRUE(gRequest.settling()->isActive());
    proxy.refuseConnections(false);
}

/// A desk whose server restarts and forgets the session: the sign-on again is the event loop's to
/// offer once the request that met the loss has returned, never between a request and its reply.
class Restart : public Outage {
protected:
    struct Asked {
        bool inRequest = false;
        int depth = 0;
    };

    bool signOnAgain(const QString& operatorId, const RemoteTransport::SignOn& signOn) override {
        asked.push_back({.inRequest = m_inRequest, .depth = handlerDepth()});
        EXPECT_EQ(operatorId, "admin");
        const bool signedOn = givesPassword && signOn(PasswordEncoder::Encode(kSamplePassword)).ok();
        sinceSignOn.start();
        return signedOn;
    }

    /// The clerk's request, whose reply the clerk reads once it has returned.
    Status send(std::string_view code, const Message& fields = {}) {
        const QScopedValueRollback inRequest(m_inRequest, true);
        return gRequest.Send(code, fields);
    }

    void restart() {
        served.kill();
        served.start();
    }

    std::vector<Asked> asked;
    bool givesPassword = true;
    QElapsedTimer sinceSignOn;

private:
    bool m_inRequest = false;
};

TEST_F(Restart, ARequestThatMeetsTheLossFailsUnsentAndTheSignOnAgainFollowsFromTheEventLoop) {
    restart();
    EXPECT_EQ(send("GETLOCS"), Status::OperationFailed);
    EXPECT_FALSE(gRequest.wasSent());
    EXPECT_TRUE(gRequest.isSessionLost());
    EXPECT_EQ(gRequest.problem(), "Nothing was sent to the library server at " + proxy.where() +
                                      ", so nothing was changed: it has restarted, and nobody has signed on "
                                      "to it again. Sign on again, and then do it again.");
    EXPECT_TRUE(asked.empty()) << "asked inside the request";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 5000));
    EXPECT_FALSE(asked.front().inRequest);
    EXPECT_EQ(asked.front().depth, 1) << "no handler but its own runs";
    EXPECT_FALSE(gRequest.isSessionLost());
    EXPECT_EQ(send("GETLOCS"), Status::Ok);
    QTest::qWait(50);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Restart, ASaveLostBeforeTheRestartIsAskedAfterOnceSignedOnAndIsNeverSentAgain) {
    const Message booking = library.bookingRequest({.start = testTime(1, 12), .room = "M110"});
    const int before = bookings();
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    EXPECT_EQ(send("NEWBK", booking), Status::OperationFailed);
    const quint64 lost = gRequest.lastUnanswered();
    ASSERT_NE(lost, 0u);
    std::optional<Settlement> settled;
    qint64 toldAfter = -1;
    gRequest.whenSettled(lost, [&](const Settlement& settlement) {
        settled = settlement;
        toldAfter = sinceSignOn.elapsed();
    });
    restart();
    proxy.refuseConnections(false);

    // Asking by itself finds the loss and asks once; the clerk cancels, and the rounds ask no more.
    givesPassword = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            gRequest.settling()->tick();
            return !asked.empty();
        },
        10'000));
    for (int tick = 0; tick < 5; ++tick) {
        gRequest.settling()->tick();
        QTest::qWait(20);
    }
    EXPECT_EQ(asked.size(), 1u) << "asking by itself asks once a loss";

    // The clerk's next request offers it again; signed on, the clerk hears what became of the save.
    givesPassword = true;
    expectMessage(containing(" was saved."));
    EXPECT_EQ(send("GETLOCS"), Status::OperationFailed);
    EXPECT_FALSE(gRequest.wasSent());
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled.has_value(); }, 5000));
    EXPECT_LT(toldAfter, 500) << "after the password";
    EXPECT_EQ(settled->outcome, Settlement::Outcome::Done);
    ASSERT_EQ(asked.size(), 2u);
    for (const Asked& one : asked) {
        EXPECT_FALSE(one.inRequest);
        EXPECT_EQ(one.depth, 1);
    }

    // It ran once; the same save made anew is judged by the server.
    EXPECT_EQ(bookings(), before + 1);
    EXPECT_EQ(send("NEWBK", booking), Status::RoomRefused);
    EXPECT_EQ(bookings(), before + 1);
}

} // namespace
