// The desk through an outage of the library server, on the road that the programs' `main` builds:
// the workstation's transport, opened while the program starts, under the program's one request.

#include "clientlib/PasswordEncoder.h"
#include "common/Startup.h"
#include "connection/WorkstationTransport.h"
#include "platform/Log.h"
#include "support/CuttingProxy.h"
#include "support/Testing.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>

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

} // namespace
