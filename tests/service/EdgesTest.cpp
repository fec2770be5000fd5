// What a hostile or careless peer can do to the real `quorvel-library serve`: its log, its sign-on
// limits and its memory hold.

#include "protocol/Password.h"
#include "server/service/Certificate.h"
#include "support/library/TestLibrary.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StalledDesk.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace std::chrono_literals;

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

qsizetype linesWith(const QString& log, const QString& text) {
    return log.count(text);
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

} // namespace

TEST(Edges, APeerCanNeitherForgeALineOfTheLogNorFillIt) {
    TestLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServedWith server("", {"--certificate", made.certificateFile, "--key", made.keyFile});
    const qsizetype before = server.log().toUtf8().size();

    RawDesk desk(server->url(), QSslCertificate::fromPath(made.certificateFile));
    ASSERT_TRUE(desk.hello());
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

TEST(Edges, SignOnsSentAtOnceMeetTheLimitsOfSignOnsSentInTurn) {
    TestLibrary library;
    // Few enough that the log, which sums up what one address causes beyond a minute's share, shows
    // every attempt.
    constexpr int kAttempts = 16;
    constexpr int kFailures = 4;
    const auto wrong = [](int n) {
        // A new id each time, so that only the count per address holds them.
        return Message{{"OI", QStringLiteral("nobody%1").arg(n)}, {"PW", encodePassword("wrong")}};
    };
    const QString checked = "refused: wrong id or password";
    const QString unseen = "refused: too many failed sign-ons";

    {
        ServedWith server("sign-on-failures=4\n");
        RawDesk desk(server->url());
        ASSERT_TRUE(desk.hello());
        for (int n = 0; n < kAttempts; ++n)
            EXPECT_EQ(desk.send("LOGIN", wrong(n)).status, Status::NothingFound);
        const QString log = server.log();
        std::printf("in turn: %lld passwords checked\n", static_cast<long long>(linesWith(log, checked)));
        EXPECT_EQ(linesWith(log, checked), kFailures);
        EXPECT_EQ(linesWith(log, unseen), kAttempts - kFailures);
    }
    {
        ServedWith server("sign-on-failures=4\nreaders=8\n");
        std::vector<std::unique_ptr<RawDesk>> desks;
        for (int n = 0; n < kAttempts; ++n) {
            desks.push_back(std::make_unique<RawDesk>(server->url()));
            ASSERT_TRUE(desks.back()->hello());
        }
        for (int n = 0; n < kAttempts; ++n)
            desks[n]->send(wire::Request{.id = 1, .code = "LOGIN", .fields = wrong(kAttempts + n)});
        for (auto& desk : desks) {
            const auto answer = desk->next();
            ASSERT_TRUE(answer && std::holds_alternative<wire::Answer>(*answer));
            EXPECT_EQ(std::get<wire::Answer>(*answer).reply.status, Status::NothingFound);
        }
        const QString log = server.log();
        std::printf("at once: %lld passwords checked\n", static_cast<long long>(linesWith(log, checked)));
        EXPECT_EQ(linesWith(log, checked), kFailures);
        EXPECT_EQ(linesWith(log, unseen), kAttempts - kFailures);

        // The right password is no exception while the address waits.
        RawDesk late(server->url());
        ASSERT_TRUE(late.hello());
        EXPECT_THROW(late.signOn("desk"), std::runtime_error);
    }
}

TEST(Edges, DesksThatStopReadingHoldNoMoreThanTheServersBound) {
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    constexpr int kDesks = 6;
    // Titles long enough that one search answers about a megabyte.
    library.db().write([&] {
        library.db().run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
            " INSERT INTO bib (title) SELECT 'Long ' || i || replace(hex(zeroblob(1000)), '0', 'x')"
            " FROM n");
    });
    // Each desk alone holds less than the bound, all of them together far more.
    ServedWith server("unread-mib=64\n");
    const qint64 before = residentKiB(server->processId());

    std::vector<std::unique_ptr<StalledDesk>> desks;
    for (int n = 0; n < kDesks; ++n) {
        desks.push_back(std::make_unique<StalledDesk>(server->url()));
        ASSERT_TRUE(desks.back()->signOn("admin", deskId)) << n;
        desks.back()->stopReading();
    }
    // Each asks for long lists, a few at a time, and reads none of them.
    const Message longTitles{{"TXT", "Long?"}, {"IDX", 0}};
    for (int round = 0; round < 16; ++round) {
        for (auto& desk : desks)
            for (int n = 0; n < 2; ++n)
                desk->send(wire::Request{.id = ++desk->lastId, .code = "BIBSRCH", .fields = longTitles});
        RawDesk::waitUntil([] { return false; }, 500ms);
    }
    const QString log = server.log();
    const qint64 grown = residentKiB(server->processId()) - before;
    // Under the address sanitizer freed memory stays in quarantine: the figure that counts is the
    // benchmark's.
    std::printf("the server grew by %lld KiB\n", static_cast<long long>(grown));
    const qsizetype dropped = linesWith(log, "the server holds too many unread answers");
    EXPECT_GE(dropped, 1);
    EXPECT_LT(dropped, kDesks) << "only those that hold the most";

    // A desk that reads is served as before.
    RawDesk reader(server->url());
    ASSERT_TRUE(reader.hello());
    reader.signOn("admin", deskId);
    EXPECT_EQ(reader.send("BIBSRCH", longTitles).rows("BI").size(), 500);
}
