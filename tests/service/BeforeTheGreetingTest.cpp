// Peers that connect and never greet: whatever stage they stop at, their time ends once, from the
// accept, and the log says so once for their address.

#include "server/service/Certificate.h"
#include "service/Served.h"
#include "support/wire/StoppedPeer.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace server;
using namespace std::chrono_literals;
using Stage = StoppedPeer::Stage;

namespace {

/// A service with TLS, or without it, whose connections have a second to greet.
ServiceSettings quickToGreet(bool tls, const MadeCertificate& made) {
    ServiceSettings settings = tls ? ServiceSettings{.address = QHostAddress::LocalHost,
                                                     .certificateFile = made.certificateFile,
                                                     .keyFile = made.keyFile}
                                   : ServiceSettings{.address = QHostAddress::LocalHost, .plain = true};
    settings.readers = 2;
    settings.helloWithin = 1s;
    return settings;
}

/// What the log holds since the service last started.
QString sinceStart(const QString& log) {
    return log.mid(log.lastIndexOf("serving "));
}

qsizetype linesMatching(const QString& log, const QString& pattern) {
    return log.count(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

} // namespace

TEST_F(Served, AConnectionThatHasNotGreetedClosesOneTimeAfterItsAcceptAtWhateverStage) {
    const QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    const std::pair<Stage, const char*> stages[] = {{Stage::Tcp, "nothing sent"},
                                                    {Stage::Tls, "through TLS, nothing sent"},
                                                    {Stage::HalfUpgrade, "half an upgrade"},
                                                    {Stage::Upgraded, "upgraded, no greeting"}};
    for (const bool withTls : {false, true}) {
        SCOPED_TRACE(withTls ? "with TLS" : "plain");
        trusted = withTls ? QSslCertificate::fromPath(made.certificateFile) : QList<QSslCertificate>{};
        start(quickToGreet(withTls, made));
        // A few of each stage, from one address, at once.
        std::vector<std::pair<const char*, std::unique_ptr<StoppedPeer>>> peers;
        for (const auto& [stage, what] : stages)
            for (int n = 0; n < 3; ++n)
                peers.emplace_back(what, std::make_unique<StoppedPeer>(url(), stage));
        // A desk that greets in time stays.
        const auto desk = greeted();

        EXPECT_TRUE(RawDesk::waitUntil(
            [&] {
                return std::ranges::all_of(peers, [](const auto& peer) { return peer.second->closed(); });
            },
            5s));
        for (const auto& [what, peer] : peers) {
            SCOPED_TRACE(what);
            EXPECT_TRUE(peer->reached());
            ASSERT_TRUE(peer->closed());
            // The server's time begins at its accept, a moment after the peer's; the margin is the
            // event loop's under the sanitizers.
            EXPECT_GE(*peer->closedAfter(), 950ms);
            EXPECT_LE(*peer->closedAfter(), 1500ms);
        }
        EXPECT_EQ(desk->send("GETLOCS").status, Status::OperationFailed) << "served, though not signed on";

        const QString logged = sinceStart(log());
        EXPECT_EQ(linesMatching(logged, R"(from 127\.0\.0\.1:\d+: it had not greeted within 1 s)"), 1)
            << logged.toStdString();
        EXPECT_FALSE(logged.contains("closed its connection")) << "no line a connection";
        stop();
        EXPECT_THAT(sinceStart(log()).toStdString(),
                    testing::HasSubstr(QStringLiteral("closed more connections from 127.0.0.1 that had not "
                                                      "greeted within 1 s: %1 within a minute")
                                           .arg(peers.size() - 1)
                                           .toStdString()));
    }
}

TEST_F(Served, PeersWhoseTlsFailsAreLoggedOnceAMinuteForTheirAddress) {
    const QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    start(quickToGreet(true, made));
    QUrl plainly = url();
    plainly.setScheme("ws");
    // Peers that speak without TLS to a server with it, from two addresses.
    std::vector<std::unique_ptr<StoppedPeer>> peers;
    for (const char* from : {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2"})
        peers.push_back(std::make_unique<StoppedPeer>(plainly, Stage::Upgraded, QHostAddress(from)));
    EXPECT_TRUE(RawDesk::waitUntil(
        [&] { return std::ranges::all_of(peers, [](const auto& peer) { return peer->closed(); }); }, 5s));

    QString logged = log();
    EXPECT_EQ(linesMatching(logged, R"(refused a connection from 127\.0\.0\.1: TLS)"), 1)
        << logged.toStdString();
    EXPECT_EQ(linesMatching(logged, R"(refused a connection from 127\.0\.0\.2: TLS)"), 1);
    stop();
    logged = log();
    EXPECT_THAT(
        logged.toStdString(),
        testing::HasSubstr("refused more connections from 127.0.0.1 whose TLS failed: 3 within a minute"));
    EXPECT_THAT(
        logged.toStdString(),
        testing::HasSubstr("refused more connections from 127.0.0.2 whose TLS failed: 1 within a minute"));
}

TEST_F(Served, ConnectionsOnTheirWayInCloseOnceTheServiceHasStopped) {
    const QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    for (const bool withTls : {true, false}) {
        SCOPED_TRACE(withTls ? "with TLS" : "plain");
        trusted = withTls ? QSslCertificate::fromPath(made.certificateFile) : QList<QSslCertificate>{};
        ServiceSettings settings = quickToGreet(withTls, made);
        settings.helloWithin = 30s; // their time runs on well past the stop
        start(settings);
        // Some that have sent nothing, and some that wait for their upgrade, through TLS or halfway.
        std::vector<std::unique_ptr<StoppedPeer>> peers;
        for (const Stage stage : {Stage::Tcp, Stage::Tls, Stage::HalfUpgrade})
            for (int n = 0; n < 20; ++n)
                peers.push_back(std::make_unique<StoppedPeer>(url(), stage));
        ASSERT_TRUE(RawDesk::waitUntil(
            [&] { return std::ranges::all_of(peers, [](const auto& peer) { return peer->reached(); }); },
            5s));

        bool done = false;
        service->stop([&] { done = true; });
        ASSERT_TRUE(RawDesk::waitUntil([&] { return done; }, 5s));
        // None is left open behind the stopped service, nor closed only once it is deleted.
        EXPECT_TRUE(RawDesk::waitUntil(
            [&] { return std::ranges::all_of(peers, [](const auto& peer) { return peer->closed(); }); }, 2s));
        EXPECT_THAT(log().toStdString(), testing::HasSubstr("stopped"));
        service.reset();
    }
}
