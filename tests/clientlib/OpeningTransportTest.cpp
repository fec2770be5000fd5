#include "clientlib/OpeningTransport.h"

#include "support/Testing.h"

#include <QCoreApplication>

#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

/// A road whose opening takes as long as the test wants, and that says what reached it, in order.
class SlowRoad : public Transport {
public:
    std::optional<QString> open() override {
        note("opening");
        released.get_future().wait();
        note("opened");
        return failure;
    }
    Reply send(std::string_view code, const Message&) override {
        note("sent " + QString::fromUtf8(code));
        return Status::Ok;
    }
    QStringList seen() {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    std::promise<void> released;
    std::optional<QString> failure;

private:
    void note(const QString& what) {
        const std::lock_guard lock(m_mutex);
        m_seen << what;
    }

    std::mutex m_mutex;
    QStringList m_seen;
};

struct Opening : testing::Test {
    void waitUntilSeen(const QString& what) {
        for (int tries = 0; tries < 500 && !road->seen().contains(what); ++tries)
            std::this_thread::sleep_for(10ms);
    }

    std::shared_ptr<SlowRoad> road = std::make_shared<SlowRoad>();
    QStringList told;
    OpeningTransport transport{road, {}, [this](const QString& reason) { told << reason; }};
};

TEST_F(Opening, TheProgramGoesOnWhileTheRoadOpensAndItsFirstRequestWaitsForIt) {
    EXPECT_EQ(transport.open(), std::nullopt);
    waitUntilSeen("opening");
    EXPECT_EQ(road->seen(), QStringList{"opening"});

    std::thread release([this] {
        std::this_thread::sleep_for(50ms);
        road->released.set_value();
    });
    EXPECT_EQ(transport.send("LOGIN", {}).status, Status::Ok);
    release.join();
    EXPECT_EQ(road->seen(), (QStringList{"opening", "opened", "sent LOGIN"}));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(Opening, AFailureIsToldOnceAsSoonAsTheProgramIsIdleAndNothingIsSent) {
    road->failure = "The library at /srv/library.db is damaged.";
    EXPECT_EQ(transport.open(), std::nullopt);
    road->released.set_value();
    waitUntilSeen("opened");
    for (int tries = 0; tries < 100 && told.isEmpty(); ++tries)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(told, QStringList{*road->failure});

    EXPECT_EQ(transport.send("LOGIN", {}).status, Status::OperationFailed);
    EXPECT_EQ(transport.problem(), *road->failure);
    EXPECT_EQ(transport.sendTogether(std::vector<Transaction>{{"GETLOCS"}, {"GETOPS"}}).size(), 2U);
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(road->seen(), (QStringList{"opening", "opened"}));
}

TEST_F(Opening, ARequestThatMeetsTheFailureFirstTellsIt) {
    road->failure = "The library server at 10.0.0.1:7300 refused the connection.";
    transport.open();
    road->released.set_value();
    EXPECT_EQ(transport.send("LOGIN", {}).status, Status::OperationFailed);
    EXPECT_EQ(told, QStringList{*road->failure});
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
}

} // namespace
