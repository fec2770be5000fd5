#include "clientlib/OpeningTransport.h"

#include "clientlib/LoginDialog.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "support/Testing.h"

#include <QApplication>
#include <QTimer>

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
        return Reply().add("OI", "desk");
    }
    QString where() const override { return address; }
    bool wasSent() const override { return sent; }
    QStringList seen() {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    std::promise<void> released;
    std::optional<QString> failure;
    QString address;
    bool sent = true;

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
    // Whether a request went out is the road's to say, as for one refused unsent on a lost session.
    EXPECT_TRUE(transport.wasSent());
    road->sent = false;
    EXPECT_FALSE(transport.wasSent());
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
    EXPECT_FALSE(transport.wasSent());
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

TEST(OpeningTold, AFailureMetWhileARequestWaitsForTheOpeningIsToldOnceTheWaitHasEnded) {
    auto road = std::make_shared<SlowRoad>();
    road->address = "10.0.0.1:7300";
    road->failure = "The library server at 10.0.0.1:7300 did not answer within 10 seconds.";
    QStringList told;
    int toldDuringWait = 0;
    // The desk's wait lets the program's events through, as the windows paint.
    const auto wait = [&](const QString&, const OpeningTransport::Arrived& arrived) {
        road->released.set_value();
        for (int looks = 0; looks < 20; ++looks) {
            arrived(10ms);
            std::this_thread::sleep_for(5ms);
            QCoreApplication::processEvents();
        }
        toldDuringWait = static_cast<int>(told.size());
        return true;
    };
    OpeningTransport transport{road, wait, [&](const QString& reason) { told << reason; }};
    transport.open();
    EXPECT_EQ(transport.send("LOGIN", {}).status, Status::OperationFailed);
    EXPECT_EQ(toldDuringWait, 0);
    EXPECT_EQ(told, QStringList{*road->failure});
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
}

TEST(OpeningSeen, OkPressedBeforeTheOpeningHasEndedShowsTheWaitInTheLogInDialog) {
    struct Case {
        QString where;
        QString line;
    };
    const Case cases[] = {
        {"", "Checking the library..."},
        {"10.0.0.1:7300", "Connecting to the library server at 10.0.0.1:7300..."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where.toStdString());
        auto road = std::make_shared<SlowRoad>();
        road->address = each.where;
        // A server far away is waited for as the desk's own wait does it, with the windows painting.
        const auto wait = [](const QString&, const OpeningTransport::Arrived& arrived) {
            while (!arrived(10ms))
                QCoreApplication::processEvents();
            return true;
        };
        OpeningTransport transport{road, wait, {}};
        ServerRequest request;
        request.setTransport({std::shared_ptr<void>(), &transport});
        SessionContext session;
        session.Initialize({"Media", "Quorvel Media Scheduling"}, {});
        transport.open();

        QString lineMeanwhile;
        std::optional<Qt::CursorShape> pointerMeanwhile;
        std::thread release;
        expectDialog("frmLogin", [&](QWidget& dialog) {
            type(find(dialog, "txtLogin"), "desk");
            type(find(dialog, "txtPassword"), "sample");
            // The clerk looks while the dialog waits, before the opening ends.
            QTimer::singleShot(100ms, &dialog, [&] {
                lineMeanwhile = textOf(dialog, "lblProblem");
                if (const QCursor* pointer = QApplication::overrideCursor())
                    pointerMeanwhile = pointer->shape();
            });
            release = std::thread([&] {
                std::this_thread::sleep_for(300ms);
                road->released.set_value();
            });
            click(dialog, "cmdOK");
        });
        EXPECT_TRUE(LoginDialog::Show(session, request));
        release.join();
        EXPECT_EQ(lineMeanwhile, each.line);
        EXPECT_EQ(pointerMeanwhile, Qt::WaitCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(road->seen(), (QStringList{"opening", "opened", "sent LOGIN"}));
        EXPECT_EQ(session.OperatorId(), "desk");
    }
}

} // namespace
