// What a hostile or careless peer can do to the real `quorvel-library serve`: its log, its sign-on
// limits and its memory hold.

#include "protocol/Password.h"
#include "server/frame/Dispatcher.h"
#include "server/service/Certificate.h"
#include "server/signon/Passwords.h"
#include "support/library/TestLibrary.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StalledDesk.h"
#include "support/wire/StoppedPeer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Stage = StoppedPeer::Stage;

namespace {

/// A `serve` without TLS with these lines in its settings file.
class ServedWith {
public:
    explicit ServedWith(const QByteArray& settings, QStringList arguments = {"--plain"}) {
        QFile file(m_folder.filePath("server.ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            throw std::runtime_error("the settings cannot be written");
        file.close();
        m_server.emplace(ServeProcess::besideThisProgram("quorvel-library"),
                         QStringList{"--settings", file.fileName()} + arguments);
    }

    ServeProcess& operator*() { return *m_server; }
    ServeProcess* operator->() { return &*m_server; }

    /// Everything logged so far, once the server has had a moment to write it.
    QString log() {
        RawDesk::waitUntil([] { return false; }, 300ms);
        m_log += m_server->log();
        return m_log;
    }

private:
    QTemporaryDir m_folder;
    std::optional<ServeProcess> m_server;
    QString m_log;
};

/// The arguments of `serve` over TLS with the certificate `made`, or without TLS.
QStringList tlsOrPlain(bool tls, const server::MadeCertificate& made) {
    return tls ? QStringList{"--certificate", made.certificateFile, "--key", made.keyFile}
               : QStringList{"--plain"};
}

/// A desk that has greeted the service at `url`, trusting the certificate `made`, and signed on as admin
/// at `desk`.
std::unique_ptr<RawDesk> signedOnDesk(const QUrl& url, const server::MadeCertificate& made, int desk) {
    auto signedOn = std::make_unique<RawDesk>(url, QSslCertificate::fromPath(made.certificateFile));
    if (!signedOn->hello())
        throw std::runtime_error("the server did not welcome the desk");
    signedOn->signOn("admin", desk);
    return signedOn;
}

/// `quorvel-library`, able to open only `files` files.
QString withFileLimit(const QTemporaryDir& folder, int files) {
    return ServeProcess::withFileLimit(ServeProcess::besideThisProgram("quorvel-library"), folder.path(),
                                       files);
}

qsizetype linesWith(const QString& log, const QString& text) {
    return log.count(text);
}

/// Lines of the log that match `pattern`.
qsizetype linesMatching(const QString& log, const QString& pattern) {
    return log.count(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

/// Desks that connect from `from`, any 127.x.y.z being this computer, and have greeted the server.
std::vector<std::unique_ptr<StalledDesk>> greetedFrom(const QUrl& url, const QHostAddress& from, int count) {
    std::vector<std::unique_ptr<StalledDesk>> desks;
    for (int n = 0; n < count; ++n) {
        auto desk = std::make_unique<StalledDesk>(url, QByteArray(), from);
        desk->send(wire::Hello{.desk = server::newDeskId()});
        const auto welcome = desk->next();
        if (!welcome || !std::holds_alternative<wire::Welcome>(*welcome))
            throw std::runtime_error("the server did not welcome a desk");
        desks.push_back(std::move(desk));
    }
    return desks;
}

/// Sends a wrong sign-on from each desk at once, each with an id of its own, and waits for every answer
/// once `meanwhile` has run.
bool guessed(
    std::vector<std::unique_ptr<StalledDesk>>& desks, const QString& ids,
    const std::function<void()>& meanwhile = [] {}) {
    for (std::size_t n = 0; n < desks.size(); ++n)
        desks[n]->send(wire::Request{
            .id = ++desks[n]->lastId,
            .code = "LOGIN",
            .fields = {{"OI", ids + QString::number(n)}, {"PW", encodePassword(QStringLiteral("wrong"))}}});
    meanwhile();
    return std::ranges::all_of(desks, [](auto& desk) {
        const auto answer = desk->next();
        return answer && std::holds_alternative<wire::Answer>(*answer);
    });
}

/// The processor time that the process has used, in the system's ticks.
qint64 ticksOf(qint64 process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the program's name, which is in brackets: user time and system time are the
    // 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

qint64 residentKiB(qint64 process) {
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

/// A peer on its way in that sends `bytes` as soon as it can, through TLS first for a server with it,
/// and then waits for the server to close it, or resets its connection: at once after the TCP
/// handshake, once `bytes` are sent, or once the server has answered them.
class WayIn {
public:
    enum class Reset { Never, Connected, Sent, Answered };

    /// A reset `after` its bytes comes that much later; the moment that the server moves a connection
    /// on is short.
    WayIn(const QUrl& url, const QHostAddress& from, QByteArray bytes, Reset resetAt, bool tls,
          std::chrono::microseconds after = {})
        : m_bytes(std::move(bytes)), m_reset(resetAt), m_after(after) {
        m_opened.start();
        if (!m_socket.bind(from)) {
            m_done = true;
            return;
        }
        QObject::connect(&m_socket, &QAbstractSocket::connected, &m_socket, [this, tls] {
            if (tls && m_reset != Reset::Connected)
                m_socket.startClientEncryption();
            else
                send();
        });
        QObject::connect(&m_socket, &QSslSocket::encrypted, &m_socket, [this] { send(); });
        QObject::connect(&m_socket, &QAbstractSocket::readyRead, &m_socket, [this] {
            m_answer += m_socket.readAll();
            if (m_reset == Reset::Answered && m_answer.contains("\r\n\r\n"))
                reset();
        });
        QObject::connect(&m_socket, &QAbstractSocket::disconnected, &m_socket, [this] { end(); });
        QObject::connect(&m_socket, &QAbstractSocket::errorOccurred, &m_socket, [this] { end(); });
        m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_socket.connectToHost(url.host(), quint16(url.port()));
    }

    bool done() const { return m_done; }
    /// From its making until the server closed it; nothing while it is open, or when it went itself.
    std::optional<std::chrono::milliseconds> closedAfter() const { return m_closedAfter; }
    bool upgraded() const { return m_answer.startsWith("HTTP/1.1 101"); }

private:
    void send() {
        m_socket.write(m_bytes);
        if (m_reset == Reset::Connected || m_reset == Reset::Sent)
            reset();
    }
    void reset() {
        m_socket.flush();
        QElapsedTimer waited;
        waited.start();
        while (waited.nsecsElapsed() < std::chrono::nanoseconds(m_after).count()) {
        }
        // A close that lingers for no time sends a reset.
        const linger now{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof(now));
        m_done = true;
        m_socket.abort();
    }
    void end() {
        if (!m_done)
            m_closedAfter = std::chrono::milliseconds(m_opened.elapsed());
        m_done = true;
    }

    QSslSocket m_socket;
    QByteArray m_bytes;
    Reset m_reset;
    std::chrono::microseconds m_after;
    QElapsedTimer m_opened;
    QByteArray m_answer;
    bool m_done = false;
    std::optional<std::chrono::milliseconds> m_closedAfter;
};

/// A `serve` with TLS, or without it, with these lines in its settings file.
ServedWith servedWith(bool tls, const server::MadeCertificate& made, const QByteArray& settings) {
    return ServedWith(settings,
                      tls ? QStringList{"--certificate", made.certificateFile, "--key", made.keyFile}
                          : QStringList{"--plain"});
}

} // namespace

TEST(Edges, APeerCanNeitherForgeALineOfTheLogNorFillIt) {
    TestLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServedWith server("", {"--certificate", made.certificateFile, "--key", made.keyFile});
    const qsizetype before = server.log().toUtf8().size();

    RawDesk desk(server->url(), QSslCertificate::fromPath(made.certificateFile));
    ASSERT_TRUE(desk.hello());
    // Only a desk signed on may send frames as large as the largest request.
    desk.signOn("admin", library.location("MEDIA"));
    const std::string forged = "X\n2026-01-01T08:00:00 admin signed on from 10.9.9.9\x1b[31m";
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(desk.send(forged).status, Status::OperationFailed);
    const std::string huge(wire::kMostRequestBytes - 100, 'Z');
    for (int n = 0; n < 24; ++n)
        EXPECT_EQ(desk.send(huge).status, Status::OperationFailed) << n;

    // A handshake whose header lines run to 2 MB.
    QByteArray headers;
    for (int n = 0; headers.size() < 2'000'000; ++n)
        headers += "X-Filler-" + QByteArray::number(n) + ": " + QByteArray(200, 'h') + "\r\n";
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(StalledDesk(server->url(), headers).handshaken());

    const QString log = server.log();
    const qsizetype grown = log.toUtf8().size() - before;
    std::printf("the log grew by %lld bytes\n", static_cast<long long>(grown));
    EXPECT_LT(grown, 64 * 1024);
    EXPECT_FALSE(log.contains(QChar(0x1b)));
    const QRegularExpression stamped(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d )");
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.left(200).toStdString();
        EXPECT_FALSE(line.startsWith("2026-01-01T08:00:00")) << "a forged line";
    }
}

TEST(Edges, APeerWithEndlessHandshakesHidesNoneOfTheServersOwnFailures) {
    TestLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServedWith server("", {"--certificate", made.certificateFile, "--key", made.keyFile});

    // Handshakes whose header lines run to 2 MB: the server closes each long before the WebSocket
    // would read so much, which made Qt warn more than a minute's share of lines.
    QByteArray headers;
    for (int n = 0; headers.size() < 2'000'000; ++n)
        headers += "X-Filler-" + QByteArray::number(n) + ": " + QByteArray(200, 'h') + "\r\n";
    for (int n = 0; n < 8; ++n)
        EXPECT_FALSE(StalledDesk(server->url(), headers).handshaken());
    EXPECT_EQ(linesWith(server.log(), "its request to upgrade passed 8 KiB without its end"), 1);
    EXPECT_EQ(linesWith(server.log(), "QIODevice"), 0);

    // Then the library goes from under the server, and the workers cannot open it.
    ASSERT_TRUE(QFile::rename(library.path(), library.path() + ".away"));
    RawDesk desk(server->url(), QSslCertificate::fromPath(made.certificateFile));
    ASSERT_TRUE(desk.hello());
    EXPECT_EQ(desk.send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).status,
              Status::OperationFailed);
    EXPECT_EQ(linesWith(server.log(), "the library cannot be opened"), 1)
        << server.log().right(2000).toStdString();
    ASSERT_TRUE(QFile::rename(library.path() + ".away", library.path()));
}

TEST(Edges, SignOnsSentAtOnceMeetTheLimitsOfSignOnsSentInTurn) {
    TestLibrary library;
    // Few enough that the log, which sums up what one address causes beyond a minute's share, shows
    // every attempt.
    constexpr int kAttempts = 16;
    const QString checked = "refused: wrong id or password";
    const QString unseen = "refused: too many failed sign-ons";
    const QString signedOn = "signed on from";
    struct Case {
        const char* what;
        QByteArray settings;
        std::function<Message(int)> attempt;
        qsizetype checked; ///< passwords looked at and found wrong
        qsizetype signedOn;
        std::string code = "LOGIN";
    };
    // Desks that sign on first log three lines each of their own share.
    constexpr int kSignedOnAttempts = 8;
    const auto wrong = [](const QString& id) { return Message{{"OI", id}, {"PW", encodePassword("wrong")}}; };
    const auto signature = [&](const QString& id) {
        Message fields = wrong(id);
        fields.add("OVOTR", "Y");
        return fields;
    };
    const Case cases[] = {
        // A new id each time, so that only the count per address holds them.
        {"one address", "sign-on-failures=4\n",
         [&](int n) { return wrong(QStringLiteral("nobody%1").arg(n)); }, 4, 0},
        {"one account", "sign-on-failures=100\n", [&](int) { return wrong("guesser"); }, 3, 0},
        {"the right password", "sign-on-failures=4\n",
         [](int) {
             return Message{{"OI", "desk"}, {"PW", encodePassword(kSamplePassword)}};
         },
         0, kAttempts},
        // Changes of password and supervisors' signatures, from desks that have signed on.
        {"changes of one account's password", "sign-on-failures=100\n",
         [](int) {
             return Message{{"PW", encodePassword("wrong")}, {"NPW", encodePassword("other")}};
         },
         3, 0, "CHGPW"},
        {"one supervisor's signature", "sign-on-failures=100\n", [&](int) { return signature("admin"); }, 3,
         0, "OPOV"},
        {"signatures from one address", "sign-on-failures=4\n",
         [&](int n) { return signature(QStringLiteral("nobody%1").arg(n)); }, 4, 0, "OPOV"},
    };
    const int deskId = library.location("MEDIA");
    for (const auto& [what, settings, attempt, expectChecked, expectSignedOn, code] : cases) {
        for (const bool atOnce : {false, true}) {
            SCOPED_TRACE(std::string(what) + (atOnce ? ", at once" : ", in turn"));
            ServedWith server(settings + "readers=8\n");
            std::vector<std::unique_ptr<RawDesk>> desks;
            const int attempts = code == "LOGIN" ? kAttempts : kSignedOnAttempts;
            for (int n = 0; n < (atOnce ? attempts : 1); ++n) {
                desks.push_back(std::make_unique<RawDesk>(server->url()));
                ASSERT_TRUE(desks.back()->hello());
                if (code != "LOGIN")
                    desks.back()->signOn("admin", deskId);
            }
            const QString before = server.log();
            for (int n = 0; n < attempts; ++n) {
                RawDesk& desk = *desks[atOnce ? n : 0];
                desk.send(wire::Request{.id = ++desk.lastId, .code = code, .fields = attempt(n)});
                if (!atOnce) {
                    ASSERT_TRUE(desk.next());
                }
            }
            if (atOnce) {
                for (auto& desk : desks)
                    ASSERT_TRUE(desk->next(20s));
            }
            const QString log = server.log().mid(before.size());
            std::printf("%s, %s: %lld passwords checked and wrong\n", what, atOnce ? "at once" : "in turn",
                        static_cast<long long>(linesWith(log, checked)));
            EXPECT_EQ(linesWith(log, checked), expectChecked);
            EXPECT_EQ(linesWith(log, signedOn), expectSignedOn);
            EXPECT_EQ(linesWith(log, unseen), attempts - expectChecked - expectSignedOn);
        }
    }
}

TEST(Edges, AFloodOfWrongSignOnsHoldsBackNoSignOnFromAnAddressWithoutFailures) {
    TestLibrary library;
    // Passwords that cost what a real library's cost to check: some 64 MiB of memory and a tenth of a
    // second each, so that checks at once slow each other.
    const QString hash = server::hashPassword(encodePassword(kSamplePassword));
    library.db().write([&] { library.db().run("UPDATE operator SET password_hash = ?", hash); });
    ServedWith server("readers=4\nsign-on-failures=10\n");
    RawDesk desk(server->url());
    ASSERT_TRUE(desk.hello());
    const auto signOnTakes = [&] {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(desk.send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).status,
                  Status::Ok);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    struct Flood {
        const char* what;
        int addresses;
        int desksEach;
        bool failedBefore; ///< each address has had a failure before the flood
    };
    const Flood floods[] = {{"60 desks from one address", 1, 60, false},
                            {"3 desks from each of 6 addresses that have failed before", 6, 3, true}};
    for (int kind = 0; kind < std::ssize(floods); ++kind) {
        const auto& [what, addresses, desksEach, failedBefore] = floods[kind];
        SCOPED_TRACE(what);
        // Each trial holds a sign-on during the flood against those just before and after it, since a
        // busy computer slows them all alike.
        constexpr int kTrials = 5;
        std::vector<double> idle;
        std::vector<double> ratios;
        for (int trial = 0; trial < kTrials; ++trial) {
            const double before = signOnTakes();
            // Each flood from addresses of its own, which have not had to wait yet.
            QStringList from;
            std::vector<std::unique_ptr<StalledDesk>> flood;
            for (int n = 0; n < addresses; ++n) {
                from << QStringLiteral("127.%1.%2.%3").arg(kind + 1).arg(n).arg(trial + 2);
                if (failedBefore) {
                    auto once = greetedFrom(server->url(), QHostAddress(from.last()), 1);
                    ASSERT_TRUE(guessed(once, QStringLiteral("once%1-").arg(from.last())));
                }
                for (auto& guesser : greetedFrom(server->url(), QHostAddress(from.last()), desksEach))
                    flood.push_back(std::move(guesser));
            }
            double flooded = 0;
            ASSERT_TRUE(guessed(flood, QStringLiteral("nobody%1-%2-").arg(kind).arg(trial), [&] {
                RawDesk::waitUntil([] { return false; }, std::chrono::milliseconds(20));
                flooded = signOnTakes();
            }));
            const double after = signOnTakes();
            idle.push_back((before + after) / 2);
            ratios.push_back(flooded / idle.back());
            // The limits of each address hold as before.
            const QString log = server.log();
            for (const QString& address : from)
                EXPECT_EQ(linesMatching(log, QStringLiteral(R"(from %1:\d+ refused: wrong id or password)")
                                                 .arg(QRegularExpression::escape(address))),
                          std::min(10, desksEach + (failedBefore ? 1 : 0)))
                    << address.toStdString();
        }
        std::ranges::sort(idle);
        std::ranges::sort(ratios);
        std::printf("%s: a sign-on from elsewhere takes %.0f to %.0f ms idle, and %.2f to %.2f times that "
                    "(median %.2f) during the flood\n",
                    what, idle.front(), idle.back(), ratios.front(), ratios.back(), ratios[kTrials / 2]);
        // The goal is 1.5 times, which holds on a computer that has cores to spare. Checks of the
        // flood's that hold back the sign-on make it three times or more, however busy the computer is.
        EXPECT_LE(ratios[kTrials / 2], 2.0);
    }
}

TEST(Edges, ASignOnWithoutFailuresIsCheckedAheadOfGuessesFromManyAddresses) {
    TestLibrary library;
    const QString hash = server::hashPassword(encodePassword(kSamplePassword));
    library.db().write([&] { library.db().run("UPDATE operator SET password_hash = ?", hash); });
    ServedWith server("readers=4\nsign-on-failures=10\n");
    const Message right{{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}};
    const auto signOnTakes = [&](StalledDesk& desk) {
        QElapsedTimer timer;
        timer.start();
        desk.send(wire::Request{.id = ++desk.lastId, .code = "LOGIN", .fields = right});
        const auto answer = desk.next();
        EXPECT_TRUE(answer && std::holds_alternative<wire::Answer>(*answer) &&
                    std::get<wire::Answer>(*answer).reply.status == Status::Ok);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    // A desk whose address has signed on before, and desks of addresses never seen before.
    auto known = std::move(greetedFrom(server->url(), QHostAddress("127.0.0.1"), 1).front());
    constexpr int kAddresses = 20;
    constexpr int kEach = 10;
    constexpr int kTrials = 3;
    // Each trial's guessers, and after them its stranger, on loopback addresses not seen before.
    const auto addressOf = [](int trial, int number) {
        return QStringLiteral("127.0.0.%1").arg(2 + trial * (kAddresses + 1) + number);
    };
    std::vector<double> knownRatios;
    std::vector<double> newRatios;
    for (int trial = 0; trial < kTrials; ++trial) {
        const double before = signOnTakes(*known);
        std::vector<std::unique_ptr<StalledDesk>> flood;
        for (int n = 0; n < kAddresses; ++n)
            for (auto& guesser : greetedFrom(server->url(), QHostAddress(addressOf(trial, n)), kEach))
                flood.push_back(std::move(guesser));
        auto stranger =
            std::move(greetedFrom(server->url(), QHostAddress(addressOf(trial, kAddresses)), 1).front());
        for (std::size_t n = 0; n < flood.size(); ++n)
            flood[n]->send(wire::Request{.id = ++flood[n]->lastId,
                                         .code = "LOGIN",
                                         .fields = {{"OI", QStringLiteral("nobody%1-%2").arg(trial).arg(n)},
                                                    {"PW", encodePassword("wrong")}}});
        // While the first guesses are checked, and once they have been refused.
        RawDesk::waitUntil([] { return false; }, 20ms);
        const double knownDuring = signOnTakes(*known);
        ASSERT_TRUE(flood.front()->next());
        const double newDuring = signOnTakes(*stranger);
        flood.clear();
        RawDesk::waitUntil([] { return false; }, 500ms);
        const double idle = (before + signOnTakes(*known)) / 2;
        knownRatios.push_back(knownDuring / idle);
        newRatios.push_back(newDuring / idle);
        std::printf(
            "%d addresses guess %d at once each: a sign-on takes %.0f ms idle, %.0f ms from an address "
            "that signed on before, %.0f ms from one never seen\n",
            kAddresses, kEach, idle, knownDuring, newDuring);
    }
    std::ranges::sort(knownRatios);
    std::ranges::sort(newRatios);
    // The goal is 1.5 times, which `scripts/bench hostile` holds the release build to. Here the server
    // is built for the sanitizers, and guesses checked ahead of the sign-on make it five times or more.
    EXPECT_LE(knownRatios[kTrials / 2], 2.5);
    EXPECT_LE(newRatios[kTrials / 2], 2.5);
}

TEST(Edges, NoFloodOfConnectionsHidesARefusedSignOnFromTheLog) {
    TestLibrary library;
    ServedWith server("sign-on-failures=10\n");
    // More connections from one address within a minute than its share of lines, each with a wrong
    // sign-on: ten checked, the others refused unseen.
    constexpr int kFlood = 70;
    const QString from = "127.0.0.9";
    auto flood = greetedFrom(server->url(), QHostAddress(from), kFlood);
    ASSERT_TRUE(guessed(flood, "nobody"));
    // The server stops within that minute.
    server->terminate();
    ASSERT_EQ(server->ended(), EXIT_SUCCESS);

    const QString log = server.log();
    const QString address = QRegularExpression::escape(from);
    EXPECT_EQ(linesMatching(log, QStringLiteral(R"(from %1:\d+ refused: wrong id or password)").arg(address)),
              10);
    const qsizetype shown = linesMatching(log, QStringLiteral(R"(from %1:\d+ refused: )").arg(address));
    const QRegularExpressionMatch summary =
        QRegularExpression(
            QStringLiteral(R"((\d+) refused sign-ons? (and \d+ other lines? )?about %1 were left out)")
                .arg(address))
            .match(log);
    ASSERT_TRUE(summary.hasMatch()) << log.right(2000).toStdString();
    EXPECT_EQ(shown + summary.captured(1).toLongLong(), kFlood) << "every refusal is shown or counted";
    EXPECT_LT(log.indexOf(summary.captured(0)), log.lastIndexOf("stopped"));
}

TEST(Edges, AServerOutOfFilesServesTheDesksItHasAndTakesNewOnesOnceFilesAreFree) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    const QTemporaryDir folder;
    ServeProcess server(withFileLimit(folder, 200));
    QString log = server.log();
    EXPECT_THAT(log.toStdString(),
                testing::HasSubstr("may open 200 files, fewer than the 1072 that 500 connections need"));

    RawDesk desk(server.url());
    ASSERT_TRUE(desk.hello());
    desk.signOn("admin", deskId);

    // Connections that never greet, far more than the files allow, from addresses each of which keeps
    // within its own bound.
    std::vector<std::unique_ptr<QTcpSocket>> hostile;
    for (int n = 0; n < 400; ++n) {
        hostile.push_back(std::make_unique<QTcpSocket>());
        hostile.back()->bind(QHostAddress(QStringLiteral("127.0.1.%1").arg(1 + n % 10)));
        hostile.back()->connectToHost(QHostAddress::LocalHost, quint16(server.url().port()));
    }
    const QString heldBack = "takes no new connections for now";
    ASSERT_TRUE(RawDesk::waitUntil([&] { return (log += server.log()).contains(heldBack); }, 20s));
    // Meanwhile it neither spins on the connections that it cannot take nor keeps the desk waiting.
    const qint64 before = ticksOf(server.processId());
    RawDesk::waitUntil([] { return false; }, 1s);
    const qint64 ticks = ticksOf(server.processId()) - before;
    std::printf("%lld ticks of %ld in the second while out of files\n", static_cast<long long>(ticks),
                ::sysconf(_SC_CLK_TCK));
    EXPECT_LT(ticks, ::sysconf(_SC_CLK_TCK) / 4);
    EXPECT_EQ(desk.send("GETLOCS").status, Status::Ok);

    // Once they go, a new desk is greeted at once.
    for (auto& socket : hostile)
        socket->abort();
    hostile.clear();
    QElapsedTimer greeted;
    greeted.start();
    RawDesk late(server.url());
    ASSERT_TRUE(late.hello());
    std::printf("a new desk was greeted %lld ms after the connections went\n",
                static_cast<long long>(greeted.elapsed()));
    EXPECT_LT(greeted.elapsed(), 3000);
    late.signOn("admin", deskId);
    // Once it has held none back for a while, it says so.
    EXPECT_TRUE(RawDesk::waitUntil(
        [&] { return (log += server.log()).contains("takes new connections again"); }, 20s));
    EXPECT_EQ(log.count(heldBack), 1) << "once, not for every connection";
}

/// A peer that sends pings as fast as it can and reads nothing: the toolkit answers each by itself,
/// and the answers would wait for the peer without end. Greeted or signed on, over TLS or plain, it
/// is closed at once, with one line, and holds nothing, as is one that floods with pongs, which the
/// toolkit takes by itself; a desk that pings a few at once is not.
TEST(Edges, APeerThatFloodsTheServerWithPingsIsClosedAndHoldsNothing) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        ServedWith server("", tlsOrPlain(tls, made));
        const auto reader = signedOnDesk(server->url(), made, deskId);
        for (int n = 0; n < 30; ++n)
            reader->socket.ping();
        EXPECT_EQ(reader->send("GETLOCS").status, Status::Ok);
        const qint64 before = residentKiB(server->processId());

        enum class Stage { Upgraded, Greeted, SignedOn };
        const std::tuple<const char*, Stage, quint8> floods[] = {
            {"pings, before the greeting", Stage::Upgraded, StalledDesk::kPing},
            {"pings, greeted", Stage::Greeted, StalledDesk::kPing},
            {"pings, signed on", Stage::SignedOn, StalledDesk::kPing},
            {"pongs, greeted", Stage::Greeted, StalledDesk::kPong},
            // The toolkit answers the first close and closes the connection.
            {"closes, greeted", Stage::Greeted, StalledDesk::kClose},
        };
        for (const auto& [what, stage, opCode] : floods) {
            SCOPED_TRACE(what);
            StalledDesk flood(server->url());
            ASSERT_TRUE(flood.handshaken());
            if (stage == Stage::SignedOn) {
                ASSERT_TRUE(flood.signOn("admin", deskId));
            } else if (stage == Stage::Greeted) {
                flood.send(wire::Hello{.desk = server::newDeskId()});
                ASSERT_TRUE(flood.next().has_value());
            }
            flood.stopReading();
            QElapsedTimer flooding;
            flooding.start();
            int frames = 0;
            while (flood.connected() && flooding.elapsed() < 4000) {
                for (int n = 0; n < 500; ++n)
                    flood.sendFrame(opCode, "are you there");
                frames += 500;
                RawDesk::waitUntil([] { return false; }, 1ms);
            }
            EXPECT_FALSE(flood.connected()) << "still open after " << frames << " frames";
            EXPECT_EQ(reader->send("GETLOCS").status, Status::Ok);
        }
        const qint64 grown = residentKiB(server->processId()) - before;
        // Freed memory stays in the address sanitizer's quarantine for a while: the benchmark has the
        // true figure, and the flood without its bound took hundreds of mebibytes here.
        std::printf("the server grew by %lld KiB\n", static_cast<long long>(grown));
        EXPECT_LT(grown, 128 << 10);
        const QString log = server.log();
        EXPECT_EQ(linesWith(log, "closed: it sent pings far faster than a desk does"), 3)
            << log.toStdString();
        EXPECT_EQ(linesWith(log, "closed: it sent pongs far faster than a desk does"), 1);
        EXPECT_EQ(linesWith(log, "far faster"), 4);
    }
}

TEST(Edges, PeersThatNeverSignOnHoldNoLargeFrameAndLeaveTheServerServing) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    constexpr int kPeers = 160;
    constexpr int kPeersAnAddress = 40;
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        ServedWith server("", tlsOrPlain(tls, made));
        const auto reader = signedOnDesk(server->url(), made, deskId);
        EXPECT_EQ(reader->send("GETLOCS").status, Status::Ok);

        // Each begins a frame just below the largest request, before its greeting or greeted, and sends
        // the first bytes of its payload: the server held the rest too, as the benchmark shows. One more
        // sends a whole frame beyond it.
        const QByteArray begun =
            StalledDesk::frame(StalledDesk::kBinary, QByteArray(wire::kMostRequestBytes - 64, 'F'))
                .left(4096);
        std::vector<std::unique_ptr<StalledDesk>> peers;
        for (int n = 0; n < kPeers; ++n) {
            const QHostAddress from(
                QStringLiteral("127.0.%1.%2").arg(7 + n / kPeersAnAddress).arg(1 + n % kPeersAnAddress));
            auto peer = std::make_unique<StalledDesk>(server->url(), QByteArray(), from);
            ASSERT_TRUE(peer->handshaken()) << n;
            if (n % 2 == 1) {
                peer->send(wire::Hello{.desk = server::newDeskId()});
                ASSERT_TRUE(peer->next().has_value()) << n;
            }
            peer->sendBytes(begun);
            peers.push_back(std::move(peer));
        }
        StalledDesk beyond(server->url(), QByteArray(), QHostAddress("127.0.6.1"));
        ASSERT_TRUE(beyond.handshaken());
        beyond.sendFrame(StalledDesk::kBinary, QByteArray(2 * wire::kMostRequestBytes, 'B'));

        // Each is closed as its frame's header shows its length, long before its time to greet is up.
        const auto open = [&] {
            return std::ranges::count_if(peers, [](const auto& peer) { return peer->connected(); }) +
                   (beyond.connected() ? 1 : 0);
        };
        RawDesk::waitUntil([&] { return open() == 0; }, 5s);
        EXPECT_EQ(open(), 0);

        // The server goes on serving, and nothing of it goes on reading sockets that have closed.
        QElapsedTimer answered;
        answered.start();
        EXPECT_EQ(reader->send("GETLOCS").status, Status::Ok);
        EXPECT_LT(answered.elapsed(), 1000);
        RawDesk::waitUntil([] { return false; }, 500ms);
        const qint64 ticks = ticksOf(server->processId());
        RawDesk::waitUntil([] { return false; }, 1s);
        EXPECT_LT(ticksOf(server->processId()) - ticks, 30) << "the server is busy while nobody asks";
        const QString log = server.log();
        EXPECT_FALSE(log.contains("device not open")) << log.toStdString();
        // The server closed them, and says so: they did not close by themselves.
        EXPECT_EQ(linesMatching(log, R"(127\.0\.6\.1:\d+ closed: its frames broke the WebSocket's rules)"), 1)
            << log.toStdString();
    }
}

TEST(Edges, DesksThatStopReadingHoldNoMoreThanTheServersBound) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    constexpr int kDesks = 6;
    library.addLongTitles();
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    // Over TLS the answers wait encrypted, below the WebSocket, and count all the same.
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        // Each desk alone holds less than the bound, all of them together far more.
        ServedWith server("unread-mib=64\n", tlsOrPlain(tls, made));
        const qint64 before = residentKiB(server->processId());

        std::vector<std::unique_ptr<StalledDesk>> desks;
        for (int n = 0; n < kDesks; ++n) {
            desks.push_back(std::make_unique<StalledDesk>(server->url()));
            ASSERT_TRUE(desks.back()->signOn("admin", deskId)) << n;
            desks.back()->stopReading();
        }
        // Each asks for as many long lists as may wait at once, and reads none of them.
        const Message longTitles{{"TXT", "Long?"}, {"IDX", 0}};
        for (int n = 0; n < 8; ++n)
            for (auto& desk : desks)
                desk->send(wire::Request{.id = ++desk->lastId, .code = "BIBSRCH", .fields = longTitles});
        const QString tooMany = "the server holds too many unread answers";
        QString log;
        RawDesk::waitUntil([&] { return (log = server.log()).count(tooMany) >= kDesks - 2; }, 20s);
        const qint64 grown = residentKiB(server->processId()) - before;
        // Under the address sanitizer freed memory stays in quarantine: the figure that counts is the
        // benchmark's.
        std::printf("the server grew by %lld KiB\n", static_cast<long long>(grown));
        EXPECT_EQ(linesWith(log, "closed: it sent too many requests at once"), 0);
        const qsizetype dropped = linesWith(log, tooMany);
        EXPECT_GE(dropped, 1);
        EXPECT_LT(dropped, kDesks) << "only those that hold the most";

        // A desk that reads is served as before.
        RawDesk reader(server->url(), QSslCertificate::fromPath(made.certificateFile));
        ASSERT_TRUE(reader.hello());
        reader.signOn("admin", deskId);
        EXPECT_EQ(reader.send("BIBSRCH", longTitles).rows("BI").size(), 500);
    }
}

TEST(Edges, AnswersLeftUnreadCountUntilTheDeskHasGone) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    library.addLongTitles();
    ServedWith server("unread-mib=8\n");
    // Desk after desk leaves less than the bound unread and then sends what closes its connection: what
    // it holds stays with the server until the desk has gone, and counts all the while.
    const Message longTitles{{"TXT", "Long?"}, {"IDX", 0}};
    std::vector<std::unique_ptr<StalledDesk>> desks;
    for (int n = 0; n < 3; ++n) {
        desks.push_back(std::make_unique<StalledDesk>(server->url()));
        StalledDesk& desk = *desks.back();
        ASSERT_TRUE(desk.signOn("admin", deskId)) << n;
        desk.stopReading();
        QElapsedTimer asked;
        asked.start();
        for (int k = 0; k < 2; ++k)
            desk.send(wire::Request{.id = ++desk.lastId, .code = "BIBSRCH", .fields = longTitles});
        // The second answer takes about as long as the first, however busy the computer is.
        ASSERT_TRUE(RawDesk::waitUntil([&] { return desk.hasUnread(); }, 60s)) << n;
        RawDesk::waitUntil([] { return false; },
                           std::max<RawDesk::Wait>(2s, 2 * RawDesk::Wait(asked.elapsed())));
        desk.send(wire::Welcome{});
    }
    const QString log = server.log();
    EXPECT_GE(linesWith(log, "closed: it sent a frame that only a server sends"), 1);
    EXPECT_GE(linesWith(log, "the server holds too many unread answers"), 1);
}

TEST(Edges, ARequestToUpgradeWithoutItsEndIsClosedOnceItPassesWhatADeskSends) {
    const TestLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        ServedWith server = servedWith(tls, made, "");
        const QUrl url = server->url();
        const QByteArray whole = StoppedPeer::upgradeRequest(url);
        // A request with a long header that ends on the last byte of the bound, and requests without
        // their end: just past the bound, far past it, and as far as the WebSocket would read.
        const QByteArray longest =
            whole.chopped(2) + "X-Pad: " + QByteArray((8 << 10) - whole.size() - 9, 'a') + "\r\n\r\n";
        ASSERT_EQ(longest.size(), 8 << 10);
        const auto endless = [&](qsizetype bytes) {
            return "GET / HTTP/1.1\r\nHost: " + url.host().toLatin1() +
                   "\r\nX-Pad: " + QByteArray(bytes, 'a');
        };
        WayIn atTheBound(url, QHostAddress::LocalHost, longest, WayIn::Reset::Never, tls);
        std::vector<std::unique_ptr<WayIn>> endlessOnes;
        for (const qsizetype bytes : {qsizetype{8} << 10, qsizetype{64} << 10, qsizetype{800} << 10})
            for (int n = 0; n < 5; ++n)
                endlessOnes.push_back(std::make_unique<WayIn>(url, QHostAddress::LocalHost, endless(bytes),
                                                              WayIn::Reset::Never, tls));
        // Each is closed as its bytes come, long before its time to greet.
        ASSERT_TRUE(RawDesk::waitUntil(
            [&] { return std::ranges::all_of(endlessOnes, [](const auto& peer) { return peer->done(); }); },
            12s));
        for (const auto& peer : endlessOnes) {
            ASSERT_TRUE(peer->closedAfter());
            EXPECT_LT(*peer->closedAfter(), 3s);
            EXPECT_FALSE(peer->upgraded());
        }
        EXPECT_TRUE(RawDesk::waitUntil([&] { return atTheBound.upgraded(); }))
            << "a request of the bound with its end";
        EXPECT_FALSE(atTheBound.done());

        const QString log = server.log();
        EXPECT_EQ(linesMatching(log, R"(closed a connection from 127\.0\.0\.1:\d+: its request to upgrade )"
                                     R"(passed 8 KiB without its end)"),
                  1)
            << log.toStdString();
        EXPECT_FALSE(log.contains("Header is too large")) << "the WebSocket never read one";
    }
}

TEST(Edges, ConnectionsThatResetOnTheirWayInGiveTheirPlaceBackToTheirAddress) {
    const TestLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    constexpr int kBound = 6;
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        ServedWith server =
            servedWith(tls, made, "before-sign-on-per-address=" + QByteArray::number(kBound) + "\n");
        const QUrl url = server->url();
        // Lines of several addresses at once, so that some reset while the server moves them on.
        std::vector<QHostAddress> addresses;
        for (int n = 1; n <= 8; ++n)
            addresses.emplace_back(QStringLiteral("127.0.5.%1").arg(n));
        const QByteArray request = StoppedPeer::upgradeRequest(url);
        // Each moment at which a line may reset on its way in, again and again, as many at once as an
        // address may have; most often just after the whole request, as the moment at which the server
        // moves a connection on is short.
        const std::tuple<QByteArray, WayIn::Reset, int> moments[] = {
            {"", WayIn::Reset::Connected, 5},
            {"\x16\x03\x01\x00", WayIn::Reset::Connected, 5}, // half a TLS handshake, or rubbish
            {"", WayIn::Reset::Sent, 5},                      // through TLS
            {request.left(request.size() / 2), WayIn::Reset::Sent, 5},
            {request, WayIn::Reset::Sent, 40},
            {request, WayIn::Reset::Answered, 5},
        };
        for (const auto& [bytes, reset, rounds] : moments)
            for (int round = 0; round < rounds; ++round) {
                std::vector<std::unique_ptr<WayIn>> peers;
                for (const QHostAddress& from : addresses)
                    for (int n = 0; n < kBound; ++n)
                        peers.push_back(
                            std::make_unique<WayIn>(url, from, bytes, reset, tls,
                                                    std::chrono::microseconds(peers.size() * 20 % 1000)));
                ASSERT_TRUE(RawDesk::waitUntil([&] {
                    return std::ranges::all_of(peers, [](const auto& peer) { return peer->done(); });
                }));
            }
        RawDesk::waitUntil([] { return false; }, 1s); // the server sees the last ones go

        // Each address holds its whole bound again, and no more.
        for (const QHostAddress& from : addresses) {
            SCOPED_TRACE(from.toString().toStdString());
            std::vector<std::unique_ptr<StoppedPeer>> waiting;
            for (int n = 0; n <= kBound; ++n) {
                waiting.push_back(std::make_unique<StoppedPeer>(url, Stage::Upgraded, from));
                ASSERT_TRUE(RawDesk::waitUntil(
                    [&] { return waiting.back()->reached() || waiting.back()->closed(); }));
            }
            for (int n = 0; n < kBound; ++n)
                EXPECT_TRUE(waiting[n]->reached() && !waiting[n]->closed()) << n;
            EXPECT_FALSE(waiting[kBound]->reached()) << "one past the bound";
        }

        const QString log = server.log();
        const QStringList nameless = log.split(u'\n').filter("from :");
        EXPECT_TRUE(nameless.isEmpty())
            << "every line names its address: " << nameless.join(u'\n').toStdString();
        EXPECT_FALSE(log.contains("device not open")) << log.toStdString();
    }
}

TEST(Edges, OneAddressWithConnectionsThatNeverSignOnKeepsNoDeskOfAnotherOut) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    // Files would run out long before the connections of one address: 222 of them were enough once.
    const QTemporaryDir folder;
    ServeProcess server(withFileLimit(folder, 300));
    const QHostAddress elsewhere("127.0.0.2");
    const std::optional<double> idle = StalledDesk::signOnTime(server.url(), elsewhere, deskId);
    ASSERT_TRUE(idle);

    // Every stage on the way to a greeting, from one address.
    constexpr int kHalfOpen = 350;
    std::vector<std::unique_ptr<StoppedPeer>> halfOpen;
    const Stage stages[] = {Stage::Tcp, Stage::HalfUpgrade, Stage::Upgraded};
    for (int n = 0; n < kHalfOpen; ++n)
        halfOpen.push_back(std::make_unique<StoppedPeer>(server.url(), stages[n % 3],
                                                         QHostAddress(QStringLiteral("127.0.0.1"))));
    const auto settled = [&] {
        return std::ranges::all_of(halfOpen,
                                   [](const auto& peer) { return peer->reached() || peer->closed(); });
    };
    ASSERT_TRUE(RawDesk::waitUntil(settled, 5s));

    const std::optional<double> meanwhile = StalledDesk::signOnTime(server.url(), elsewhere, deskId);
    ASSERT_TRUE(meanwhile) << "a desk of another address signs on";
    std::printf("a sign-on from another address: %.0f ms idle, %.0f ms beside %d half-open connections\n",
                *idle, *meanwhile, kHalfOpen);
    EXPECT_LT(*meanwhile, 3000);
    // A sign-on of the test library checks its password in a few milliseconds, where the event loops'
    // own noise is as large: so the margin is 50 ms at the least.
    EXPECT_LT(*meanwhile, std::max(1.5 * *idle, *idle + 50));

    // Those that it holds close at the service's own time from their accept, 10 s; the others at once.
    ASSERT_TRUE(RawDesk::waitUntil(
        [&] { return std::ranges::all_of(halfOpen, [](const auto& peer) { return peer->closed(); }); }, 15s));
    int held = 0;
    for (const auto& peer : halfOpen)
        if (*peer->closedAfter() > 5s) {
            ++held;
            EXPECT_GE(*peer->closedAfter(), 9900ms);
            EXPECT_LE(*peer->closedAfter(), 11s);
        } else {
            EXPECT_LT(*peer->closedAfter(), 2s);
        }
    EXPECT_EQ(held, 100) << "the default bound of one address";

    const QString log = server.log();
    EXPECT_EQ(linesMatching(log,
                            R"(refused a connection from 127\.0\.0\.1: it has 100 connections that have not )"
                            R"(signed on)"),
              1)
        << log.toStdString();
    EXPECT_EQ(linesMatching(log, R"(from 127\.0\.0\.1:\d+: it had not greeted within 10 s)"), 1);
}

TEST(Edges, ConnectionsThatHaveSignedOnNeverCountAgainstTheirAddress) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    ServedWith server("before-sign-on-per-address=3\n");
    const QHostAddress building("127.0.0.3");
    std::vector<std::unique_ptr<StalledDesk>> signedOn;
    for (int n = 0; n < 5; ++n) {
        signedOn.push_back(std::make_unique<StalledDesk>(server->url(), QByteArray(), building));
        ASSERT_TRUE(signedOn.back()->signOn("desk", deskId)) << n;
    }
    // Three that have not signed on are taken beside them, and the fourth is closed at once.
    std::vector<std::unique_ptr<StoppedPeer>> waiting;
    for (int n = 0; n < 4; ++n) {
        waiting.push_back(std::make_unique<StoppedPeer>(server->url(), Stage::Upgraded, building));
        ASSERT_TRUE(
            RawDesk::waitUntil([&] { return waiting.back()->reached() || waiting.back()->closed(); }));
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(waiting[n]->reached() && !waiting[n]->closed()) << n;
    EXPECT_FALSE(waiting[3]->reached());
    EXPECT_TRUE(waiting[3]->closed());
    // Another address is not held to this one's.
    StoppedPeer other(server->url(), Stage::Upgraded, QHostAddress("127.0.0.4"));
    EXPECT_TRUE(RawDesk::waitUntil([&] { return other.reached(); }));
    // The desks that signed on are served all the while.
    for (auto& desk : signedOn) {
        desk->send(wire::Request{.id = ++desk->lastId, .code = "GETLOCS"});
        const auto answer = desk->next();
        EXPECT_TRUE(answer && std::holds_alternative<wire::Answer>(*answer));
    }
    // Once one of the three has gone, another may come.
    waiting.erase(waiting.begin());
    ASSERT_TRUE(RawDesk::waitUntil([&] { return server.log().contains("closed its connection"); }));
    StoppedPeer later(server->url(), Stage::Upgraded, building);
    EXPECT_TRUE(RawDesk::waitUntil([&] { return later.reached(); })) << server.log().toStdString();
}

TEST(Edges, ConnectionsThatNeverGreetOpenedAgainAsTheyCloseLeaveADesksSavesTheirPace) {
    TestLibrary library;
    const Message booking = library.bookingRequest({});
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    const QList<QSslCertificate> trusted = QSslCertificate::fromPath(made.certificateFile);
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        ServeProcess server(ServeProcess::besideThisProgram("quorvel-library"), tlsOrPlain(tls, made));
        RawDesk desk(server.url(), tls ? trusted : QList<QSslCertificate>{});
        ASSERT_TRUE(desk.hello());
        desk.signOn("admin", library.location("MEDIA"));
        // A busy desk's saves, one every 20 ms for so long: their 95th percentile.
        const auto saves = [&](std::chrono::milliseconds duration) {
            std::vector<double> times;
            const QDeadlineTimer until(duration);
            while (!until.hasExpired()) {
                QElapsedTimer clock;
                clock.start();
                EXPECT_EQ(desk.send("NEWBK", booking).status, Status::Ok);
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
                RawDesk::waitUntil([] { return false; }, 20ms);
            }
            std::ranges::sort(times);
            return times[times.size() * 95 / 100];
        };
        saves(2s);
        const double before = saves(4s);
        double during = 0;
        int opened = 0;
        {
            // Beyond the time to greet, so that they close and are opened again, all at once.
            const Churn churn(server.url(), 1000, 20);
            RawDesk::waitUntil([] { return false; }, 500ms);
            during = saves(12s);
            // Every one closes in its time; under a full run of the tests the last of them a little later.
            RawDesk::waitUntil([&] { return churn.opened() >= 1000; }, 15s);
            opened = churn.opened();
        }
        RawDesk::waitUntil([] { return false; }, 1s); // the server sees them go
        const double after = saves(4s);
        std::printf(
            "%s: saves at the 95th percentile: %.1f ms quiet before, %.1f ms beside 1,000 connections "
            "that never greet (%d opened again), %.1f ms quiet after\n",
            tls ? "TLS" : "plain", before, during, opened, after);
        EXPECT_GE(opened, 1000) << "they closed and were opened again";
        // The goal, three times the quiet figure, is the release build's (scripts/bench hostile). Under
        // the sanitizers each TLS handshake costs several times as much, and this comes to three to six
        // times, beside other tests; handshakes begun all at once as the connections come again make it
        // forty.
        EXPECT_LE(during, 10 * (before + after) / 2);
        server.log();
    }
}
