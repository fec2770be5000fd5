// The desk's side of a library server on another computer, against the real server as a process.

#include "clientlib/remote/RemoteTransport.h"

#include "clientlib/PasswordEncoder.h"
#include "clientlib/SignOnAgainDialog.h"
#include "protocol/InventoryCodes.h"
#include "support/CuttingProxy.h"
#include "support/Testing.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <limits>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr RemoteTransport::Timing kQuick{.connect = 2s};

class Remote : public testing::Test {
protected:
    ServerAddress addressOf(const QString& where) const {
        ServerAddress address{.certificate = served.certificate()};
        readHostAndPort(where, address);
        return address;
    }

    /// A desk connected through the proxy, signed on as "admin" at the media center, whose clerk
    /// stops waiting for an answer after two seconds. It notes what became of each request that had
    /// no answer.
    std::unique_ptr<RemoteTransport> signedOnDesk(RemoteTransport::SignOnAgain ask = {}) {
        auto desk = std::make_unique<RemoteTransport>(addressOf(proxy.where()), kQuick);
        desk->setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(2s); });
        EXPECT_EQ(desk->open(), std::nullopt);
        desk->setSignOnAgain(std::move(ask));
        m_settling = desk.get();
        EXPECT_EQ(
            desk->send("LOGIN", {{"OI", "admin"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}}).status,
            Status::Ok);
        EXPECT_EQ(desk->send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
        return desk;
    }

    Message booking(int day) { return library.bookingRequest({.start = testTime(day, 12), .room = "M110"}); }

    int bookings() {
        return library.db().one<int>("SELECT count(*) FROM booking WHERE room_id = ?", library.room("M110"));
    }

    TestLibrary library;
    ServedLibrary served{library.path()};
    CuttingProxy proxy{served.host(), served.port()};

    /// The answers of every settlement that the desk of `signedOnDesk` has learnt so far.
    QList<Status> settled() {
        if (m_settling)
            for (const Settlement& settlement : m_settling->takeSettlements())
                m_settled.append(settlement.reply.status);
        return m_settled;
    }

private:
    RemoteTransport* m_settling = nullptr;
    QList<Status> m_settled;
};

TEST_F(Remote, TheServerIsKnownByTheCertificateOrTheFingerprintThatTheWorkstationSetsUp) {
    const auto [otherCertificate, otherFingerprint] = ServedLibrary::otherCertificate(testPath("other"));
    struct Case {
        QString certificate;
        QString fingerprint;
        bool taken;
    };
    for (const Case& c : {Case{served.certificate(), "", true}, Case{"", served.fingerprint(), true},
                          Case{otherCertificate, "", false}, Case{"", otherFingerprint, false},
                          Case{otherCertificate, served.fingerprint(), true}, Case{"", "", false}}) {
        ServerAddress address = addressOf(served.where());
        address.certificate = c.certificate;
        address.fingerprint = readFingerprint(c.fingerprint);
        RemoteTransport desk(address, kQuick);
        const std::optional<QString> problem = desk.open();
        EXPECT_EQ(!problem, c.taken) << problem.value_or("").toStdString();
        if (problem)
            EXPECT_TRUE(problem->contains("shows a certificate that this workstation does not trust"));
        else
            EXPECT_EQ(desk.send("GETLOCS", {}).status, Status::OperationFailed); // nobody has signed on
    }
}

TEST_F(Remote, AServerThatIsNotThereOrDoesNotSpeakFailsInTheSetTime) {
    QTcpServer silent; // takes connections into its backlog, and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    for (const quint16 port : {silent.serverPort(), quint16(1)}) {
        QElapsedTimer waited;
        waited.start();
        RemoteTransport desk(addressOf(QStringLiteral("127.0.0.1:%1").arg(port)), kQuick);
        const std::optional<QString> problem = desk.open();
        EXPECT_LT(waited.elapsed(), 4000);
        ASSERT_TRUE(problem);
        EXPECT_EQ(*problem,
                  QStringLiteral("The library server at 127.0.0.1:%1 does not answer. Check that this "
                                 "computer is on the network and that the server is running.")
                      .arg(port));
    }
}

TEST(RemoteEnd, ADeskProgramWhoseConnectionEndsAfterItsApplicationEnds) {
    QProcess desk;
    desk.start(ServedLibrary::program("late_end"), {"127.0.0.1:1"});
    const bool ended = desk.waitForFinished(20'000);
    if (!ended)
        desk.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desk.exitCode(), EXIT_SUCCESS);
}

/// A server without TLS, on loopback, on a thread of its own, that answers each frame of a desk as
/// `answer` says.
class WireServer {
public:
    using Answer = std::function<void(QWebSocket& desk, const QByteArray& frame)>;

    explicit WireServer(Answer answer) {
        m_server.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_server,
            [this, answer] {
                m_server.listen(QHostAddress::LocalHost, 0);
                QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this, answer] {
                    QWebSocket* desk = m_server.nextPendingConnection();
                    desk->setParent(&m_server);
                    QObject::connect(desk, &QWebSocket::binaryMessageReceived, desk,
                                     [desk, answer](const QByteArray& frame) { answer(*desk, frame); });
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~WireServer() {
        QMetaObject::invokeMethod(
            &m_server, [this] { m_server.close(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    Q_DISABLE_COPY_MOVE(WireServer)

    ServerAddress address() const {
        return {.host = "127.0.0.1", .port = m_server.serverPort(), .plain = true};
    }

private:
    QThread m_thread;
    QWebSocketServer m_server{"refusing", QWebSocketServer::NonSecureMode};
};

TEST(RemoteRefusal, TheDeskIsToldInWordsWhyTheServerRefusesItOrCannotBeUnderstood) {
    struct Case {
        QByteArray answer;
        QString says;
    };
    for (const Case& c : {
             Case{wire::encode(wire::Refused{wire::RefusalReason::OtherVersion, 7}),
                  QStringLiteral("speaks version 7 of the desks' protocol, and this program version %1")
                      .arg(wire::kVersion)},
             Case{wire::encode(wire::Refused{wire::RefusalReason::ServerFull}),
                  "serves as many desks as it can"},
             Case{wire::encode(wire::Refused{wire::RefusalReason::ShuttingDown}), "is shutting down"},
             Case{"rubbish", "does not understand this program"},
             Case{wire::encode(wire::Answer{.id = 1}), "does not understand this program"},
         }) {
        // It answers every desk's greeting so, and closes.
        WireServer server([answer = c.answer](QWebSocket& desk, const QByteArray&) {
            desk.sendBinaryMessage(answer);
            desk.close();
        });
        RemoteTransport desk(server.address(), kQuick);
        const std::optional<QString> problem = desk.open();
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->startsWith("The library server at " + server.address().where()))
            << problem->toStdString();
        EXPECT_TRUE(problem->contains(c.says)) << problem->toStdString();
    }
}

TEST_F(Remote, AStalledServerIsWaitedForUntilItAnswersOrTheWaitIsStopped) {
    const auto desk = signedOnDesk([](const QString&, const RemoteTransport::SignOn&) -> bool {
        ADD_FAILURE() << "the session was resumed, so nobody should be asked";
        return false;
    });
    const auto server = static_cast<pid_t>(served.processId());
    const int before = bookings();

    // A clerk who waits as long as it takes: the server goes on after a pause longer than any limit
    // that a desk would set itself, and the answer is that of the save. A request that something
    // asks for meanwhile is refused at once, and never sent.
    QStringList waitedFor;
    desk->setWait([&](const QString& where, const RemoteTransport::Arrived& arrived) {
        waitedFor << where;
        EXPECT_EQ(desk->send("NEWBK", booking(3)).status, Status::OperationFailed);
        EXPECT_EQ(
            desk->problem(),
            QStringLiteral("Another request was still waiting for the library server at %1.").arg(where));
        QElapsedTimer waited;
        waited.start();
        while (!arrived(50ms))
            if (waited.elapsed() > 2500)
                ::kill(server, SIGCONT);
        return true;
    });
    ::kill(server, SIGSTOP);
    const Reply saved = desk->send("NEWBK", booking(1));
    EXPECT_EQ(saved.status, Status::Ok);
    EXPECT_EQ(bookings(), before + 1);
    EXPECT_EQ(waitedFor, QStringList{proxy.where()});
    EXPECT_EQ(desk->problem(), "");

    // A clerk who stops waiting: the window is told that the request failed, and why.
    desk->setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(300ms); });
    ::kill(server, SIGSTOP);
    EXPECT_EQ(desk->send("NEWBK", booking(2)).status, Status::OperationFailed);
    EXPECT_TRUE(
        desk->problem().startsWith("The library server at " + proxy.where() + " did not answer within "))
        << desk->problem().toStdString();
    EXPECT_TRUE(desk->problem().endsWith(", and the wait for it was stopped."))
        << desk->problem().toStdString();
    ::kill(server, SIGCONT);

    // The save ran or it did not: the desk is told which before it sends anything else, and saved
    // again it is a new save, which the server judges.
    desk->setWait({});
    const Reply again = desk->send("NEWBK", booking(2));
    ASSERT_EQ(settled().size(), 1);
    EXPECT_EQ(again.status, settled().first() == Status::Ok ? Status::RoomRefused : Status::Ok);
    EXPECT_EQ(bookings(), before + 2);
}

/// A port on loopback that takes no connection and whose queue is full: the system drops every new
/// connection to it unanswered, as a network that loses what is sent to it does, and refuses none.
class SilentPort {
public:
    explicit SilentPort(quint16 port) : m_address{.sin_family = AF_INET, .sin_port = htons(port)} {
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int reuse = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        // A queue of none still holds one connection: this one, which nobody takes.
        m_listening = ::bind(m_listener, address(), sizeof m_address) == 0 && ::listen(m_listener, 0) == 0 &&
                      ::connect(m_filler, address(), sizeof m_address) == 0;
    }
    ~SilentPort() {
        ::close(m_filler);
        ::close(m_listener);
    }
    Q_DISABLE_COPY_MOVE(SilentPort)

    /// Whether a connection to it is still not made after a while.
    bool dropsConnections() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(socket, address(), sizeof m_address);
        pollfd made{.fd = socket, .events = POLLOUT};
        const bool dropped = ::poll(&made, 1, 200) == 0;
        ::close(socket);
        return m_listening && dropped;
    }

private:
    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&m_address); }

    sockaddr_in m_address;
    int m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
    bool m_listening = false;
};

TEST_F(Remote, ARequestGetsThroughWithinSecondsOfASilentNetworkComingBack) {
    // The system tries a connection that nothing answers again after a second at first, then further
    // apart each time: by now, eight seconds apart.
    constexpr auto kOutage = 12s;
    constexpr RemoteTransport::Timing kPatient{.connect = 2s, .opening = 1s};
    // A new connection at the latest after the patience and the longest pause between connections,
    // and time for it to come up and sign on.
    constexpr auto kWithin = kPatient.opening + 2s + 1500ms;
    RemoteTransport desk(addressOf(served.where()), kPatient);
    ASSERT_EQ(desk.open(), std::nullopt);
    served.kill();
    auto silent = std::make_unique<SilentPort>(served.port());
    ASSERT_TRUE(silent->dropsConnections());

    // The network comes back with the server on it, and the request that waited for it is answered.
    QElapsedTimer waited;
    qint64 cameBack = 0;
    desk.setWait([&](const QString&, const RemoteTransport::Arrived& arrived) {
        while (!arrived(50ms)) {
            if (silent && std::chrono::milliseconds(waited.elapsed()) >= kOutage) {
                silent.reset();
                served.start();
                cameBack = waited.elapsed();
            } else if (std::chrono::milliseconds(waited.elapsed()) > kOutage + 3 * kWithin) {
                return false;
            }
        }
        return true;
    });
    waited.start();
    const Reply signedOn =
        desk.send("LOGIN", {{"OI", "admin"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}});
    const qint64 answered = waited.elapsed();
    EXPECT_EQ(signedOn.status, Status::Ok) << desk.problem().toStdString();
    EXPECT_GT(cameBack, 0);
    EXPECT_LT(std::chrono::milliseconds(answered - cameBack), kWithin)
        << "answered " << answered - cameBack << " ms after the server was back";
}

TEST(RemoteSetUp, AServerThatSpeaksTheOtherWayIsToldFromOneThatIsNotThere) {
    TestLibrary library;
    struct Case {
        ServedLibrary::Wire server;
        bool deskPlain;
        QString says;
    };
    for (const Case& c : {
             Case{ServedLibrary::Wire::Tls, true,
                  "the server speaks TLS, and this workstation without it "
                  "(serverplain is True)"},
             Case{ServedLibrary::Wire::Plain, false,
                  "the server speaks without TLS (--plain), and this "
                  "workstation with TLS"},
             Case{ServedLibrary::Wire::Plain, true, ""},
         }) {
        ServedLibrary served(library.path(), c.server);
        RemoteTransport desk({.host = served.host(),
                              .port = served.port(),
                              .certificate = c.deskPlain ? QString() : served.certificate(),
                              .plain = c.deskPlain});
        QElapsedTimer waited;
        waited.start();
        const std::optional<QString> problem = desk.open();
        EXPECT_LT(waited.elapsed(), 5000);
        if (c.says.isEmpty()) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_TRUE(
            problem->startsWith(QStringLiteral("The library server at %1 and this workstation are set "
                                               "up differently")
                                    .arg(served.where())))
            << problem->toStdString();
        EXPECT_TRUE(problem->contains(c.says)) << problem->toStdString();
    }
}

/// A desk set up like its server never asks it the other way during an outage, which the server's log
/// would show as a stranger's refused handshake: neither while the server is stopped nor while the
/// line refuses connections.
TEST_F(Remote, AnOutageLeavesNoRefusedHandshakeOfTheDeskInTheServersLog) {
    const auto desk = signedOnDesk();
    const auto server = static_cast<pid_t>(served.processId());
    ::kill(server, SIGSTOP);
    EXPECT_EQ(desk->send("NEWBK", booking(1)).status, Status::OperationFailed);
    // The desk connects anew to ask what became of it, and the server takes no connection meanwhile.
    std::this_thread::sleep_for(3s);
    ::kill(server, SIGCONT);
    proxy.refuseConnections(true);
    std::this_thread::sleep_for(1500ms);
    proxy.refuseConnections(false);
    QElapsedTimer asking;
    asking.start();
    while (desk->hasUnanswered() && asking.elapsed() < 10'000) {
        desk->settleMeanwhile();
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(settled(), QList<Status>{Status::Ok});
    EXPECT_FALSE(served.waitForOutput("refused a connection")) << served.output().toStdString();
}

/// A server that takes every connection and never answers, as one that is slow to start: it counts
/// the connections that asked it without TLS, as the desk's question whether it speaks the other way.
class SpeechlessServer {
public:
    SpeechlessServer() {
        const int reuse = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), size);
        ::listen(m_listener, 16);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~SpeechlessServer() {
        m_done = true;
        m_thread.join();
        ::close(m_listener);
    }
    Q_DISABLE_COPY_MOVE(SpeechlessServer)

    quint16 port() const { return m_port; }
    int plainAsks() const { return m_plainAsks; }

private:
    void serve() {
        std::vector<pollfd> fds{{.fd = m_listener, .events = POLLIN}};
        std::vector<bool> read(1, true);
        for (int round = 0; !m_done && round < 600; ++round) { // at most a minute
            if (::poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            for (std::size_t at = 0; at < fds.size(); ++at) {
                if ((fds[at].revents & POLLIN) == 0)
                    continue;
                if (at == 0) {
                    fds.push_back({.fd = ::accept(m_listener, nullptr, nullptr), .events = POLLIN});
                    read.push_back(false);
                    continue;
                }
                char first[4] = {};
                const ssize_t got = ::recv(fds[at].fd, first, sizeof first, 0);
                if (!read[at] && got > 0)
                    m_plainAsks += std::string_view(first, static_cast<std::size_t>(got)).starts_with("GET");
                read[at] = true;
                if (got <= 0)
                    fds[at].events = 0;
            }
        }
        for (std::size_t at = 1; at < fds.size(); ++at)
            ::close(fds[at].fd);
    }

    int m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    quint16 m_port = 0;
    std::atomic<bool> m_done = false;
    std::atomic<int> m_plainAsks = 0;
    std::thread m_thread;
};

/// A desk started while its server does not yet speak has never been greeted, and asks it the other
/// way once in the run, however often it connects again meanwhile: the server would log each.
TEST_F(Remote, ADeskWhoseServerHasNotYetSpokenAsksItTheOtherWayOnce) {
    SpeechlessServer slow;
    RemoteTransport desk(addressOf(QStringLiteral("127.0.0.1:%1").arg(slow.port())), kQuick);
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(12s); });
    EXPECT_TRUE(desk.open());
    EXPECT_EQ(desk.send("GETLOCS", {}).status, Status::OperationFailed);
    EXPECT_EQ(slow.plainAsks(), 1);
}

TEST_F(Remote, AnAnswerThatIsLostIsFetchedAgainAndTheSaveRunsOnce) {
    const auto desk = signedOnDesk();
    const int before = bookings();

    // The line fails after the server has the request: the desk resumes the session and asks again.
    proxy.loseNextAnswer();
    const Reply saved = desk->send("NEWBK", booking(1));
    ASSERT_EQ(saved.status, Status::Ok);
    EXPECT_EQ(bookings(), before + 1);
    EXPECT_EQ(proxy.cuts(), 1);

    // The same, and the line stays down: the clerk sees the error, and saves again once it is back.
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    EXPECT_EQ(desk->send("NEWBK", booking(2)).status, Status::OperationFailed);
    // While the server cannot be reached, asking by itself each second never holds the windows: the
    // question stays on its way. A write that waits for it is held, and the clerk is told why.
    QElapsedTimer unreachable;
    unreachable.start();
    for (int tick = 0; tick < 10; ++tick)
        desk->settleMeanwhile();
    EXPECT_LT(unreachable.elapsed(), 300);
    EXPECT_TRUE(desk->hasUnanswered());
    EXPECT_FALSE(desk->settle());
    EXPECT_TRUE(desk->problem().startsWith("This change was not sent: an earlier change had no answer"))
        << desk->problem().toStdString();
    proxy.refuseConnections(false);
    EXPECT_EQ(bookings(), before + 2);
    // A read goes meanwhile; the desk asks by itself, as the windows' timer has it, and learns that it
    // was saved. Saved again, it is a new request.
    EXPECT_EQ(desk->send("GETLOCS", {}).status, Status::Ok);
    EXPECT_TRUE(desk->hasUnanswered());
    QElapsedTimer asking;
    asking.start();
    while (!desk->settle() && asking.elapsed() < 5000) {
    }
    EXPECT_LT(asking.elapsed(), 2000);
    EXPECT_EQ(settled(), QList<Status>{Status::Ok});
    EXPECT_EQ(desk->send("NEWBK", booking(2)).status, Status::RoomRefused);
    EXPECT_EQ(bookings(), before + 2);
    EXPECT_EQ(settled().size(), 1) << "settled once";
}

// The monitor's round keeps no record on the server, yet the desk asks after one whose answer was lost,
// so that the windows learn when the server answers again: it cannot tell.
TEST_F(Remote, ARoundWhoseAnswerWasLostIsAskedAfterUntilTheServerAnswersAgain) {
    const auto desk = signedOnDesk();
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    const Message round{{"LOC", library.location("MEDIA")}, {"DHRS", 24}, {"RHRS", 24}, {"PHRS", 24}};
    EXPECT_EQ(desk->send("GECN", round).status, Status::OperationFailed);
    EXPECT_NE(desk->lastUnanswered(), 0U);
    EXPECT_FALSE(desk->settle());
    proxy.refuseConnections(false);
    QElapsedTimer asking;
    asking.start();
    while (!desk->settle() && asking.elapsed() < 5000) {
    }
    const std::vector<Settlement> settled = desk->takeSettlements();
    ASSERT_EQ(settled.size(), 1U);
    EXPECT_EQ(settled.front().code, "GECN");
    EXPECT_EQ(settled.front().outcome, Settlement::Outcome::CannotTell);
    EXPECT_FALSE(desk->hasUnanswered());
}

TEST_F(Remote, AfterTheServerRestartsTheOperatorGivesThePasswordAgainAndGoesOnAtTheSameDesk) {
    int asked = 0;
    const auto desk = signedOnDesk([&](const QString& operatorId, const RemoteTransport::SignOn& signOn) {
        ++asked;
        EXPECT_EQ(operatorId, "admin");
        return SignOnAgainDialog::Show(operatorId, signOn);
    });
    const int before = bookings();

    // The save commits, its answer is lost, and the server dies before the desk asks again.
    proxy.loseNextAnswer();
    proxy.refuseConnections(true);
    EXPECT_EQ(desk->send("NEWBK", booking(1)).status, Status::OperationFailed);
    served.kill();
    served.start();
    proxy.refuseConnections(false);
    EXPECT_EQ(bookings(), before + 1);

    // The next request finds the loss and fails unsent, with nothing asked: the sign-on again is for the
    // windows to offer once it has returned.
    EXPECT_EQ(desk->send("NEWBK", booking(1)).status, Status::OperationFailed);
    EXPECT_FALSE(desk->wasSent());
    EXPECT_TRUE(desk->isSessionLost());
    EXPECT_EQ(asked, 0);
    expectDialog("frmSignOnAgain", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "txtLogin"), "admin");
        scan(dialog, "guess");
        EXPECT_EQ(textOf(dialog, "lblProblem"), "The password is wrong.");
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(desk->signOnAgain());
    EXPECT_TRUE(desk->isSessionLost());
    EXPECT_EQ(desk->send("GETLOCS", {}).status, Status::OperationFailed);
    EXPECT_EQ(asked, 1);

    // Signed on again, the desk learns from the file that the save was stored, and the same save made
    // anew is judged by the server.
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { scan(dialog, kSamplePassword); });
    EXPECT_TRUE(desk->signOnAgain());
    EXPECT_EQ(desk->send("NEWBK", booking(1)).status, Status::RoomRefused) << served.output().toStdString();
    EXPECT_EQ(settled(), QList<Status>{Status::Ok});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(bookings(), before + 1);
    // The desk's rights came back with it: the day list needs them.
    EXPECT_EQ(desk->send("BOOKDAY", {{"DATE", toServerText(testTime(1, 0)).left(10)}}).status, Status::Ok);

    // One who logs off and on again after a restart is not asked twice.
    served.kill();
    served.start();
    EXPECT_EQ(desk->send("LOGIN", {{"OI", "desk"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}}).status,
              Status::Ok);
    EXPECT_FALSE(desk->isSessionLost());
    EXPECT_EQ(asked, 2);
}

} // namespace

namespace {

TEST_F(Remote, ARequestGetsThroughWithinSecondsOfALineThatWentSilentComingBack) {
    const auto desk = signedOnDesk();
    const int before = bookings();
    // The line passes nothing for twelve seconds while the save waits, keeping both ends open, and
    // the connection that it silenced never passes anything again.
    constexpr qint64 kSilenceMs = 12'000;
    QElapsedTimer waited;
    qint64 cameBack = 0;
    desk->setWait([&](const QString&, const RemoteTransport::Arrived& arrived) {
        proxy.stall(true);
        waited.start();
        while (!arrived(50ms)) {
            if (cameBack == 0 && waited.elapsed() >= kSilenceMs) {
                proxy.stall(false);
                cameBack = waited.elapsed();
            } else if (waited.elapsed() > 3 * kSilenceMs) {
                return false;
            }
        }
        return true;
    });
    const Reply saved = desk->send("NEWBK", booking(1));
    const qint64 afterwards = waited.elapsed() - cameBack;
    std::cout << "    the save was answered " << afterwards << " ms after the line came back" << std::endl;
    EXPECT_EQ(saved.status, Status::Ok);
    EXPECT_GT(cameBack, 0);
    EXPECT_LT(afterwards, 5000);
    EXPECT_EQ(bookings(), before + 1);
}

/// A step's requests through a line to another building: they go at once, each under its own id,
/// and an answer lost in the middle is fetched again as a single one is.
TEST(RemoteTogether, RequestsSentTogetherTakeAboutOneRoundTripAndAnAnswerLostAmongThemIsFetchedAgain) {
    TestLibrary library;
    ServedLibrary served(library.path(), ServedLibrary::Wire::Plain);
    CuttingProxy line(served.host(), served.port());
    constexpr auto kEachWay = 10ms;
    line.delay(kEachWay);
    ServerAddress address{.plain = true};
    readHostAndPort(line.where(), address);
    RemoteTransport desk(address, kQuick);
    ASSERT_EQ(desk.open(), std::nullopt);
    ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}}).status,
              Status::Ok);
    ASSERT_EQ(desk.send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
    const QString projector = QString::number(library.equipment("PROJ-01"));
    std::vector<Transaction> step;
    for (int n = 0; n < 10; ++n)
        step.push_back(
            n == 4
                ? Transaction{.code = "NEWEGBAR",
                              .fields = {{"EID", projector}, {"BNO", "T4"}, {"BSI", BarcodeStatus::Inactive}}}
            : n % 2 == 0 ? Transaction{.code = "GETLOCS"}
                         : Transaction{.code = "GETEDTL", .fields = {{"EID", projector}}});
    const auto expectInOrder = [&](const std::vector<Reply>& replies) {
        ASSERT_EQ(replies.size(), step.size());
        for (std::size_t at = 0; at < step.size(); ++at) {
            EXPECT_EQ(replies[at].status, Status::Ok) << at;
            EXPECT_EQ(!replies[at].rows("LOC").isEmpty(), step[at].code == "GETLOCS") << at;
        }
    };
    const auto barcodes = [&] {
        return library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = 'T4'");
    };

    // One after another, the reads take a round trip each; together, about one, and the server's
    // time. The best of three, on a computer that others share.
    std::vector<Transaction> reads;
    std::ranges::copy_if(step, std::back_inserter(reads),
                         [](const Transaction& call) { return call.code != "NEWEGBAR"; });
    qint64 inTurn = std::numeric_limits<qint64>::max();
    qint64 together = inTurn;
    for (int time = 0; time < 3; ++time) {
        QElapsedTimer took;
        took.start();
        for (const Transaction& call : reads)
            EXPECT_EQ(desk.send(call.code, call.fields).status, Status::Ok);
        inTurn = std::min(inTurn, took.elapsed());
        took.restart();
        for (const Reply& reply : desk.sendTogether(reads))
            EXPECT_EQ(reply.status, Status::Ok);
        together = std::min(together, took.elapsed());
    }
    std::cout << "    over a line of " << kEachWay.count() << " ms each way, " << reads.size()
              << " reads took " << inTurn << " ms one after another and " << together << " ms together"
              << std::endl;
    EXPECT_LT(together, inTurn - 3 * 2 * kEachWay.count());

    // With a write among them, the replies come in the order of the calls, and the write runs once.
    expectInOrder(desk.sendTogether(step));
    EXPECT_EQ(barcodes(), 1);

    // The answer of the write in the middle is lost with the line: all of them come again, the write
    // from its record.
    step[4].fields = {{"EID", projector}, {"BNO", "T5"}, {"BSI", BarcodeStatus::Inactive}};
    // After LOGIN, SLL, three times the reads in turn and together, and the first step.
    const auto writeId = static_cast<quint64>(2 + 3 * 2 * std::ssize(reads) + std::ssize(step) + 5);
    QByteArray answerOfTheWrite(1, '\x05');
    for (int shift = 56; shift >= 0; shift -= 8)
        answerOfTheWrite.append(static_cast<char>((writeId >> shift) & 0xFF));
    line.loseAnswerHolding(answerOfTheWrite);
    expectInOrder(desk.sendTogether(step));
    EXPECT_EQ(line.cuts(), 1);
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = 'T5'"), 1);
    EXPECT_FALSE(desk.hasUnanswered());
}

} // namespace

namespace {

/// A write whose wait was stopped is asked about only well within the horizon that the server names in
/// its greeting, by a clock that goes on while the computer sleeps; after that the desk says that it
/// cannot be told, without asking.

/// Opens the desk, which waits a fifth of a second for each answer, and signs on as admin.
void signOnWaitingBriefly(RemoteTransport& desk) {
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(200ms); });
    ASSERT_EQ(desk.open(), std::nullopt);
    ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}}).status, Status::Ok);
}

TEST(RemoteHorizon, AWriteIsAskedAboutOnlyWellWithinTheHorizonThatTheServerGreetsWith) {
    constexpr auto kHorizon = 2s;
    std::atomic<int> questions = 0;
    std::atomic<bool> answersQuestions = true;
    WireServer server([&](QWebSocket& desk, const QByteArray& bytes) {
        const std::optional<wire::Frame> frame = wire::decode(bytes);
        if (!frame)
            return;
        if (std::holds_alternative<wire::Hello>(*frame))
            desk.sendBinaryMessage(wire::encode(wire::Welcome{.horizon = kHorizon, .writes = {"NEWBK"}}));
        const auto* request = std::get_if<wire::Request>(&*frame);
        if (request && request->onlySettle) {
            ++questions;
            if (answersQuestions)
                desk.sendBinaryMessage(wire::encode(wire::Settled{
                    .id = request->id, .outcome = Settlement::Outcome::Done, .reply = Reply(Status::Ok)}));
        } else if (request && request->code == "LOGIN") {
            desk.sendBinaryMessage(
                wire::encode(wire::Answer{.id = request->id, .reply = Reply(Status::Ok, {{"OI", "admin"}})}));
        } // a save is never answered
    });
    RemoteTransport desk(server.address(), kQuick);
    ASSERT_NO_FATAL_FAILURE(signOnWaitingBriefly(desk));
    const auto settledOf = [&] {
        for (int round = 0; round < 30 && !desk.settle(); ++round) {
        }
        const std::vector<Settlement> settlements = desk.takeSettlements();
        if (settlements.size() == 1 && settlements.front().outcome == Settlement::Outcome::CannotTell) {
            EXPECT_FALSE(isSuccess(settlements.front().reply.status)) << "cannot tell, yet a success";
        }
        return settlements.size() == 1 ? settlements.front().outcome : Settlement::Outcome::NotDone;
    };

    EXPECT_EQ(desk.send("NEWBK", {}).status, Status::OperationFailed);
    EXPECT_EQ(settledOf(), Settlement::Outcome::Done);
    EXPECT_EQ(questions, 1);

    // The question goes out at once; nothing answers it within the asking time, and it is not asked again.
    answersQuestions = false;
    EXPECT_EQ(desk.send("NEWBK", {}).status, Status::OperationFailed);
    std::this_thread::sleep_for(wire::askingWithin(kHorizon));
    answersQuestions = true;
    EXPECT_EQ(settledOf(), Settlement::Outcome::CannotTell);
    EXPECT_EQ(questions, 2) << "asked beyond the horizon";
    EXPECT_FALSE(desk.hasUnanswered());
}

/// What writes is one question with one answer on the desk, its own table of writes, the monitor's
/// round among them, whatever the greeting lists of what the server records: a save or a round that had
/// no answer is asked after, and a read is not.
TEST(RemoteWrites, TheDesksOwnTableSaysWhatWritesWhateverTheGreetingLists) {
    std::atomic<int> questions = 0;
    WireServer server([&](QWebSocket& desk, const QByteArray& bytes) {
        const std::optional<wire::Frame> frame = wire::decode(bytes);
        if (frame && std::holds_alternative<wire::Hello>(*frame))
            desk.sendBinaryMessage(wire::encode(wire::Welcome{.writes = {"CANBK"}}));
        const auto* request = frame ? std::get_if<wire::Request>(&*frame) : nullptr;
        if (request && request->onlySettle) {
            ++questions;
            desk.sendBinaryMessage(wire::encode(wire::Settled{.id = request->id}));
        } else if (request && request->code == "LOGIN") {
            desk.sendBinaryMessage(
                wire::encode(wire::Answer{.id = request->id, .reply = Reply(Status::Ok, {{"OI", "admin"}})}));
        } // nothing else is ever answered
    });
    RemoteTransport desk(server.address(), kQuick);
    ASSERT_NO_FATAL_FAILURE(signOnWaitingBriefly(desk));
    for (const auto& [code, writes] : {std::pair{"NEWBK", true}, {"GECN", true}, {"GETLOCS", false}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(desk.send(code, {}).status, Status::OperationFailed);
        EXPECT_EQ(desk.lastUnanswered() != 0, writes);
        for (int round = 0; round < 30 && !desk.settle(); ++round) {
        }
        EXPECT_EQ(desk.takeSettlements().size(), writes ? 1U : 0U);
    }
    EXPECT_EQ(questions, 2);
}

/// The desk's sleeping clock as a test moves it: days pass in a moment, as for a computer that slept.
std::atomic<std::chrono::nanoseconds::rep> s_slept{0};
SleepingClock::time_point movedClock() {
    return SleepingClock::now() + std::chrono::nanoseconds(s_slept.load());
}

/// A clerk who waits without end, as through a computer that sleeps for days with the wait window up,
/// sends a write again only well within the horizon of its first sending: after that the server may
/// have forgotten it ever had it and would run it again. Nobody can tell what became of it, and the
/// settlement that says so is never a success.
TEST(RemoteHorizon, AWriteIsSentAgainOnlyWellWithinTheHorizonOfItsFirstSending) {
    constexpr auto kHorizon = std::chrono::hours(48);
    struct Case {
        const char* story;
        std::chrono::seconds slept;
        int sendings;
        bool settled;
    };
    const Case cases[] = {
        {"a line cut after an hour's sleep", std::chrono::hours(1), 2, false},
        {"a line cut after a day's sleep", wire::askingWithin(kHorizon) + std::chrono::hours(1), 1, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        s_slept = 0;
        std::atomic<int> sendings = 0;
        std::atomic<int> questions = 0;
        WireServer server([&](QWebSocket& desk, const QByteArray& bytes) {
            const std::optional<wire::Frame> frame = wire::decode(bytes);
            if (frame && std::holds_alternative<wire::Hello>(*frame))
                desk.sendBinaryMessage(wire::encode(wire::Welcome{.horizon = kHorizon, .writes = {"NEWBK"}}));
            const auto* request = frame ? std::get_if<wire::Request>(&*frame) : nullptr;
            if (request && request->onlySettle) {
                ++questions;
            } else if (request && request->code == "LOGIN") {
                desk.sendBinaryMessage(wire::encode(
                    wire::Answer{.id = request->id, .reply = Reply(Status::Ok, {{"OI", "admin"}})}));
            } else if (request && request->code == "NEWBK" && ++sendings == 1) {
                // It runs, and the line fails after the computer has slept.
                s_slept += std::chrono::nanoseconds(each.slept).count();
                desk.abort();
            } else if (request && request->code == "NEWBK") {
                desk.sendBinaryMessage(
                    wire::encode(wire::Answer{.id = request->id, .reply = Reply(Status::Ok)}));
            }
        });
        RemoteTransport desk(server.address(), {.connect = 2s, .clock = &movedClock});
        desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(5s); });
        ASSERT_EQ(desk.open(), std::nullopt);
        ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}}).status, Status::Ok);

        const Reply saved = desk.send("NEWBK", {});
        EXPECT_EQ(sendings, each.sendings);
        EXPECT_EQ(saved.status, each.settled ? Status::OperationFailed : Status::Ok);
        const std::vector<Settlement> settlements = desk.takeSettlements();
        ASSERT_EQ(settlements.size(), each.settled ? 1U : 0U);
        if (each.settled) {
            EXPECT_EQ(desk.lastUnanswered(), settlements.front().request);
            EXPECT_EQ(settlements.front().outcome, Settlement::Outcome::CannotTell);
            EXPECT_FALSE(isSuccess(settlements.front().reply.status)) << "cannot tell, yet a success";
        }
        EXPECT_FALSE(desk.hasUnanswered());
        EXPECT_EQ(questions, 0);
    }
}

/// A write whose wait was stopped is asked about only within the asking time of its first sending:
/// a question that waits for the line meanwhile never goes out after it.
TEST(RemoteHorizon, AQuestionWaitingForTheLineGoesOutOnlyWithinTheAskingTime) {
    constexpr auto kHorizon = std::chrono::hours(48);
    s_slept = 0;
    std::atomic<int> questions = 0;
    std::atomic<bool> refusing = false;
    WireServer server([&](QWebSocket& desk, const QByteArray& bytes) {
        const std::optional<wire::Frame> frame = wire::decode(bytes);
        if (refusing) {
            desk.abort();
            return;
        }
        if (frame && std::holds_alternative<wire::Hello>(*frame))
            desk.sendBinaryMessage(
                wire::encode(wire::Welcome{.resumed = true, .horizon = kHorizon, .writes = {"NEWBK"}}));
        const auto* request = frame ? std::get_if<wire::Request>(&*frame) : nullptr;
        if (request && request->onlySettle) {
            ++questions;
            desk.sendBinaryMessage(wire::encode(wire::Settled{.id = request->id,
                                                              .outcome = Settlement::Outcome::NotDone,
                                                              .reply = Reply(Status::OperationFailed)}));
        } else if (request && request->code == "LOGIN") {
            desk.sendBinaryMessage(
                wire::encode(wire::Answer{.id = request->id, .reply = Reply(Status::Ok, {{"OI", "admin"}})}));
        } else if (request && request->code == "NEWBK") {
            // It runs, and the line stays down.
            refusing = true;
            desk.abort();
        }
    });
    RemoteTransport desk(server.address(), {.connect = 2s, .clock = &movedClock});
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(300ms); });
    ASSERT_EQ(desk.open(), std::nullopt);
    ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}}).status, Status::Ok);
    EXPECT_EQ(desk.send("NEWBK", {}).status, Status::OperationFailed);
    desk.settleMeanwhile();
    s_slept += std::chrono::nanoseconds(wire::askingWithin(kHorizon) + 1min).count();
    refusing = false;
    QElapsedTimer asking;
    asking.start();
    while (desk.hasUnanswered() && asking.elapsed() < 8000) {
        desk.settleMeanwhile();
        std::this_thread::sleep_for(20ms);
    }
    const std::vector<Settlement> settlements = desk.takeSettlements();
    ASSERT_EQ(settlements.size(), 1U);
    EXPECT_EQ(settlements.front().outcome, Settlement::Outcome::CannotTell);
    EXPECT_FALSE(isSuccess(settlements.front().reply.status));
    EXPECT_EQ(questions, 0) << "asked after the asking time";
}

} // namespace

namespace {

/// A server that restarts at the moments that hurt most: after a save has run and before its answer
/// goes, while the desk takes up its desk again after signing on again, and after the save sent again
/// has run once more. It forgets every session when it restarts, and keeps what it ran by id, as the
/// library's file does.
/// A server of one desk that restarts, losing every session, just before it would answer the request
/// named in `restartAt` (a code, or "settle" for a settle question, and which of them it is). The
/// file keeps what ran, by request id, across its restarts. Requests with a code in `losesAnswers` run,
/// and their answers are lost; "settle" there loses the answers of settle questions.
class RestartingServer {
public:
    explicit RestartingServer(std::set<std::pair<std::string, int>> restartAt,
                              std::set<std::string> losesAnswers = {})
        : m_restartAt(std::move(restartAt)), m_losesAnswers(std::move(losesAnswers)),
          m_server([this](QWebSocket& desk, const QByteArray& bytes) { answer(desk, bytes); }) {}

    ServerAddress address() const { return m_server.address(); }
    /// The saves that ran.
    std::size_t saves() {
        const std::lock_guard lock(m_mutex);
        return m_ran.size();
    }
    /// Requests that came on a session that nobody had signed on to.
    QStringList unsignedOn() {
        const std::lock_guard lock(m_mutex);
        return m_unsignedOn;
    }
    int restarts() {
        const std::lock_guard lock(m_mutex);
        return m_restarts;
    }

private:
    void answer(QWebSocket& desk, const QByteArray& bytes) {
        const std::lock_guard lock(m_mutex);
        const std::optional<wire::Frame> frame = wire::decode(bytes);
        if (const auto* hello = frame ? std::get_if<wire::Hello>(&*frame) : nullptr) {
            const bool resumed = !m_token.isEmpty() && hello->resume == m_token;
            desk.setProperty("signedOn", resumed);
            desk.sendBinaryMessage(
                wire::encode(wire::Welcome{.resumed = resumed, .writes = {"NEWBK", "CBK"}}));
            return;
        }
        const auto* request = frame ? std::get_if<wire::Request>(&*frame) : nullptr;
        if (!request)
            return;
        if (request->code == "LOGIN" && request->fields.text("PW") == "wrong") {
            desk.sendBinaryMessage(
                wire::encode(wire::Answer{.id = request->id, .reply = Status::NothingFound}));
            return;
        }
        if (request->code == "LOGIN") {
            m_token = QByteArray::number(request->id);
            desk.setProperty("signedOn", true);
            desk.sendBinaryMessage(wire::encode(wire::Answer{
                .id = request->id, .reply = Reply(Status::Ok, {{"OI", "admin"}}), .token = m_token}));
            return;
        }
        if (!desk.property("signedOn").toBool()) {
            m_unsignedOn << QString::fromStdString(request->code);
            return;
        }
        const std::string asked = request->onlySettle ? "settle" : request->code;
        Reply reply(Status::Ok);
        if (request->code == "NEWBK" && !request->onlySettle)
            reply = m_ran.try_emplace(request->id, Reply(Status::Ok, {{"BOOKID", 100090}})).first->second;
        if (m_restartAt.contains({asked, ++m_seen[asked]})) {
            ++m_restarts;
            m_token.clear();
            for (QWebSocket* any : desk.parent()->findChildren<QWebSocket*>())
                any->abort();
            return;
        }
        if (m_losesAnswers.contains(asked))
            return;
        if (request->onlySettle) {
            const auto found = m_ran.find(request->id);
            desk.sendBinaryMessage(wire::encode(wire::Settled{
                .id = request->id,
                .outcome = found != m_ran.end() ? Settlement::Outcome::Done : Settlement::Outcome::NotDone,
                .reply = found != m_ran.end() ? found->second : Reply(Status::OperationFailed)}));
            return;
        }
        desk.sendBinaryMessage(wire::encode(wire::Answer{.id = request->id, .reply = reply}));
    }

    std::mutex m_mutex;
    const std::set<std::pair<std::string, int>> m_restartAt;
    const std::set<std::string> m_losesAnswers;
    QByteArray m_token;             // of the one live session; empty after a restart
    std::map<quint64, Reply> m_ran; // what the file holds, by request id
    QStringList m_unsignedOn;
    std::map<std::string, int> m_seen;
    int m_restarts = 0;
    WireServer m_server; // last, so that it stops answering before the rest goes
};

/// A desk whose operator gives the right password as often as the desk asks, up to five times a loss.
void signOnAgainAlways(RemoteTransport& desk, int& signOns) {
    desk.setSignOnAgain([&signOns](const QString&, const RemoteTransport::SignOn& signOn) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            ++signOns;
            if (signOn("password").ok())
                return true;
        }
        return false;
    });
}

TEST(RemoteSession, ASessionLostAgainWhileTheDeskSignsOnAgainStaysLostUntilASignOnSucceeds) {
    // Restarts before the answer of the save, of the "SLL" that takes up the desk again, and of the
    // first settle question.
    RestartingServer server({{"NEWBK", 1}, {"SLL", 2}, {"settle", 1}});
    RemoteTransport desk(server.address(), kQuick);
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(20s); });
    int signOns = 0;
    signOnAgainAlways(desk, signOns);
    ASSERT_EQ(desk.open(), std::nullopt);
    ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}}).status, Status::Ok);
    ASSERT_EQ(desk.send("SLL", {{"LOC", 1}}).status, Status::Ok);

    // The save went out before the server lost the session, so it may have run: it is never sent
    // again, but asked after once the operator has signed on again.
    EXPECT_EQ(desk.send("NEWBK", {}).status, Status::OperationFailed);
    EXPECT_TRUE(desk.wasSent());
    EXPECT_TRUE(desk.hasUnanswered());
    EXPECT_TRUE(desk.isSessionLost());
    EXPECT_EQ(signOns, 0) << "no sign-on again inside a request";
    for (int round = 0; round < 5 && desk.hasUnanswered(); ++round) {
        if (!desk.settle() && desk.isSessionLost()) {
            EXPECT_TRUE(desk.signOnAgain());
        }
    }
    EXPECT_FALSE(desk.hasUnanswered());
    const std::vector<Settlement> settled = desk.takeSettlements();
    ASSERT_EQ(settled.size(), 1U);
    EXPECT_EQ(settled.front().outcome, Settlement::Outcome::Done);
    EXPECT_EQ(settled.front().reply.fields.text("BOOKID"), "100090");
    EXPECT_EQ(desk.send("GETLOCS", {}).status, Status::Ok);
    EXPECT_EQ(server.saves(), 1U) << "the save ran once";
    EXPECT_EQ(server.unsignedOn(), QStringList()) << "nothing but a sign-on goes on a session that was lost";
    EXPECT_EQ(signOns, 2) << "one password for each loss";
}

/// A desk signed on to `server` whose clerk stopped waiting for a save once the server had it: the save
/// is left without an answer.
void leaveASaveUnanswered(RestartingServer& server, RemoteTransport& desk) {
    ASSERT_EQ(desk.open(), std::nullopt);
    ASSERT_EQ(desk.send("LOGIN", {{"OI", "admin"}}).status, Status::Ok);
    ASSERT_EQ(desk.send("SLL", {{"LOC", 1}}).status, Status::Ok);
    desk.setWait([&server](const QString&, const RemoteTransport::Arrived& arrived) {
        for (int look = 0; look < 500 && server.saves() == 0; ++look)
            arrived(10ms);
        return false;
    });
    EXPECT_EQ(desk.send("NEWBK", {}).status, Status::OperationFailed);
    ASSERT_TRUE(desk.hasUnanswered());
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(2s); });
}

TEST(RemoteSession, ASettleQuestionThatMeetsARestartTwiceIsAskedAgainOnceSignedOnAndTellsTheSaveDone) {
    // The save runs and the server restarts before it answers; then it restarts again before it
    // answers each of the first two settle questions.
    RestartingServer server({{"NEWBK", 1}, {"settle", 1}, {"settle", 2}});
    RemoteTransport desk(server.address(), kQuick);
    int signOns = 0;
    signOnAgainAlways(desk, signOns);
    leaveASaveUnanswered(server, desk);
    ASSERT_EQ(server.saves(), 1U);

    // The next write waits for what became of it, through every restart; each loss is signed on to
    // again between two tries, and the write goes once nothing waits.
    desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(20s); });
    Reply charged = desk.send("CBK", {{"BOOKID", 100090}});
    for (int send = 0; send < 5 && !desk.wasSent() && desk.isSessionLost() && desk.signOnAgain(); ++send)
        charged = desk.send("CBK", {{"BOOKID", 100090}});
    EXPECT_EQ(charged.status, Status::Ok);
    EXPECT_FALSE(desk.hasUnanswered());
    const std::vector<Settlement> settled = desk.takeSettlements();
    ASSERT_EQ(settled.size(), 1U);
    EXPECT_EQ(settled.front().outcome, Settlement::Outcome::Done);
    EXPECT_EQ(settled.front().reply.fields.text("BOOKID"), "100090");
    EXPECT_EQ(server.saves(), 1U) << "the save ran once";
    EXPECT_EQ(server.restarts(), 3);
    EXPECT_EQ(server.unsignedOn(), QStringList()) << "nothing but a sign-on goes on a session that was lost";
    EXPECT_GE(signOns, 2);
}

TEST(RemoteHeld, AWriteThatWaitsForAnEarlierOneIsToldThatItWasNotSentAndWhatLetsItGo) {
    {
        // The server restarts as it is asked what became of the save: the loss turns up while the
        // write that waits is being settled.
        RestartingServer server({{"settle", 1}}, {"NEWBK"});
        RemoteTransport desk(server.address(), kQuick);
        leaveASaveUnanswered(server, desk);
        EXPECT_FALSE(desk.settle());
        EXPECT_TRUE(desk.isSessionLost());
        EXPECT_TRUE(desk.problem().startsWith("This change was not sent: the library server at "))
            << desk.problem().toStdString();
    }
    {
        // Nobody is signed on since a sign-on failed: nothing is asked until somebody is.
        RestartingServer server({}, {"NEWBK", "settle"});
        RemoteTransport desk(server.address(), kQuick);
        leaveASaveUnanswered(server, desk);
        desk.setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(200ms); });
        EXPECT_EQ(desk.send("LOGIN", {{"OI", "admin"}, {"PW", "wrong"}}).status, Status::NothingFound);
        const QString words =
            QStringLiteral("This change was not sent: an earlier change had no answer, and "
                           "nobody is signed on to the library server at %1 to ask what "
                           "became of it. Sign on again to learn it, and then make this one "
                           "again.")
                .arg(desk.where());
        EXPECT_FALSE(desk.settle());
        EXPECT_EQ(desk.problem(), words);
        EXPECT_EQ(desk.send("CBK", {{"BOOKID", 100090}}).status, Status::OperationFailed);
        EXPECT_FALSE(desk.wasSent());
        EXPECT_EQ(desk.problem(), words);
        EXPECT_EQ(server.saves(), 1U);
    }
}

} // namespace
