// Desks on other computers, as real processes over loopback: one library server, and `transact` for
// each desk, connected as a workstation's settings connect Media.

#include "clientlib/SessionContext.h"
#include "platform/Settings.h"
#include "support/CuttingProxy.h"
#include "support/Testing.h"
#include "support/library/DeskProcess.h"
#include "support/library/Races.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <random>

namespace {

constexpr int kPatienceMs = 60'000;

/// Where the random kills and cuts fall: QUORVEL_NETWORK_SEED replays a failure.
unsigned chosenSeed() {
    bool given = false;
    const unsigned seed = qEnvironmentVariable("QUORVEL_NETWORK_SEED").toUInt(&given);
    return given ? seed : std::random_device()();
}

QList<int> bookingIds(const QStringList& fields) {
    QList<int> ids;
    for (const QString& field : fields.filter("BOOKID="))
        ids.append(field.section(u'=', 1).toInt());
    return ids;
}

/// Sends a save until it is stored, as a clerk presses Save again after an error and takes a save that
/// had no answer as stored once told that it was done, and answers the saved ids. A save that went out
/// before the server died is never sent again: the desk asks what became of it, before the next save.
QList<int> saveUntilStored(DeskProcess& desk, const Message& request) {
    static const QRegularExpression done(QStringLiteral(R"(^settled done NEWBK\t.*?: 0\t(.*)$)"),
                                         QRegularExpression::MultilineOption);
    QString told;
    for (int attempt = 0; attempt < 50; ++attempt) {
        desk.send("NEWBK", request);
        const QStringList answer = desk.answer();
        if (answer.value(0) == "0")
            return bookingIds(answer);
        // What became of the earlier one is told on the standard error before this one is answered.
        told += desk.errors();
        if (const QRegularExpressionMatch settled = done.match(told); settled.hasMatch())
            return bookingIds(settled.captured(1).split(u'\t'));
        if (answer.value(0) == "-97")
            continue;
        ADD_FAILURE() << answer.join(u' ').toStdString() << told.toStdString();
        return {};
    }
    ADD_FAILURE() << "a save was never stored";
    return {};
}

class RemoteDesks : public testing::Test {
protected:
    std::unique_ptr<DeskProcess> desk(const QString& operatorId = "admin") {
        auto desk = std::make_unique<DeskProcess>(served.where(), served.certificate());
        EXPECT_TRUE(desk->signOn(operatorId, library.location("MEDIA")));
        return desk;
    }

    /// A save of two ranges, on a day of its own; each booking has a room, two items and two pieces.
    Message twoRanges(int day) {
        return Message{{"STIME", toServerText(testTime(day, 8))}, {"ETIME", toServerText(testTime(day, 9))}}
            .append(library.bookingRequest({.start = testTime(day, 12),
                                            .room = "H112",
                                            .items = {"31001"},
                                            .titles = {"Nosferatu"},
                                            .equipment = {"PROJ-01"},
                                            .equipmentTypes = {"CAM"}}));
    }

    /// Every acknowledged booking is there, every save is whole, and none was made twice.
    void expectEachSaveOnce(const QSet<int>& acknowledged, int saves) {
        const auto db = server::openLibrary(library.path());
        const QList<int> stored =
            db->all<int>("SELECT id FROM booking WHERE room_id = ?", library.room("H112"));
        EXPECT_TRUE(QSet(stored.begin(), stored.end()).contains(acknowledged));
        EXPECT_EQ(acknowledged.size(), 2 * saves);
        EXPECT_EQ(stored.size(), 2 * saves);
        EXPECT_FALSE(
            db->exists("SELECT 1 FROM booking WHERE room_id = ? GROUP BY start_day HAVING count(*) <> 2",
                       library.room("H112")));
        EXPECT_EQ(db->one<QString>("PRAGMA integrity_check"), "ok");
    }

    TestLibrary library;
    ServedLibrary served{(library.clearBookings(), library.path())};
};

TEST_F(RemoteDesks, TheServerJudgesSignOnAndRights) {
    DeskProcess stranger(served.where(), served.certificate());
    stranger.send("LOGIN", {{"OI", "admin"}, {"PW", "guess"}});
    EXPECT_EQ(stranger.status(), "-100");
    stranger.send("GETLOCS", {});
    EXPECT_EQ(stranger.status(), "-97");

    const auto viewer = desk("viewer");
    viewer->send("NEWBK", library.bookingRequest({.start = testTime(1, 12), .room = "M110"}));
    EXPECT_EQ(viewer->status(), "-97");
    viewer->send("GETLOCS", {});
    EXPECT_EQ(viewer->status(), "0");
    EXPECT_TRUE(served.waitForOutput("refused")) << served.output().toStdString();
    EXPECT_FALSE(served.output().contains("guess"));
}

TEST_F(RemoteDesks, OfSixteenThatSaveTheSameThingAtOnceExactlyOneWins) {
    std::vector<std::unique_ptr<DeskProcess>> desks;
    for (int count = 0; count < 16; ++count)
        desks.push_back(desk());

    expectOneWinnerOfEachRace(library, desks, 4, 2);
}

TEST_F(RemoteDesks, AServerThatIsKilledWhileDesksSaveLosesNothingItAcknowledgedAndMakesNothingTwice) {
    const unsigned seed = chosenSeed();
    SCOPED_TRACE("QUORVEL_NETWORK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<DeskProcess>> desks;
    for (int count = 0; count < 3; ++count)
        desks.push_back(desk());

    QSet<int> acknowledged;
    constexpr int kKills = 5;
    constexpr int kSavesBetween = 6;
    int day = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Each desk saves at once; the server dies somewhere among those saves.
        std::vector<int> days;
        for (const auto& desk : desks) {
            days.push_back(day);
            desk->send("NEWBK", twoRanges(day++));
        }
        QThread::usleep(random() % 20'000);
        served.kill();
        served.start();
        for (std::size_t index = 0; index < desks.size(); ++index) {
            const QStringList answer = desks[index]->answer();
            if (answer.value(0) == "0") {
                for (const QString& field : answer.filter("BOOKID="))
                    acknowledged.insert(field.section(u'=', 1).toInt());
                continue;
            }
            // Saved again by the clerk: the desk first asks what became of the one without an answer,
            // which the server answers from its file.
            for (const int id : saveUntilStored(*desks[index], twoRanges(days[index])))
                acknowledged.insert(id);
        }
        for (int count = 0; count < kSavesBetween; ++count)
            for (const int id : saveUntilStored(*desks[count % desks.size()], twoRanges(day++)))
                acknowledged.insert(id);
    }
    expectEachSaveOnce(acknowledged, day);
}

TEST_F(RemoteDesks, ConnectionsCutInTheMiddleOfRequestsRunNoWriteTwiceAndLoseNoAnswer) {
    const unsigned seed = chosenSeed();
    SCOPED_TRACE("QUORVEL_NETWORK_SEED=" + std::to_string(seed));
    CuttingProxy proxy(served.host(), served.port());
    std::vector<std::unique_ptr<DeskProcess>> desks;
    for (int count = 0; count < 3; ++count) {
        desks.push_back(std::make_unique<DeskProcess>(proxy.where(), served.certificate()));
        ASSERT_TRUE(desks.back()->signOn("admin", library.location("MEDIA")));
    }
    // Any piece of any message, the handshakes of reconnections included, may be the last.
    proxy.cutAtRandom(0.08, seed);
    // At least 30 saves, and on until the line has failed a few times: which pieces fail is chance.
    QSet<int> acknowledged;
    constexpr int kFewestSaves = 30;
    constexpr int kMostSaves = 300;
    constexpr int kFewestCuts = 3;
    int saves = 0;
    while (saves < kMostSaves && (saves < kFewestSaves || proxy.cuts() < kFewestCuts)) {
        for (const int id :
             saveUntilStored(*desks[static_cast<std::size_t>(saves) % desks.size()], twoRanges(saves)))
            acknowledged.insert(id);
        ++saves;
    }
    EXPECT_GE(proxy.cuts(), kFewestCuts);
    expectEachSaveOnce(acknowledged, saves);
}

TEST_F(RemoteDesks, ADeskWaitsForAStoppedServerUntilItGoesOnOrTheDeskIsStopped) {
    const auto waiting = desk();
    const auto server = static_cast<pid_t>(served.processId());
    ::kill(server, SIGSTOP);
    waiting->send("NEWBK", twoRanges(0));
    EXPECT_FALSE(waiting->hasAnswerWithin(3000));
    ::kill(server, SIGCONT);
    EXPECT_EQ(waiting->status(), "0");
    EXPECT_EQ(server::openLibrary(library.path())
                  ->one<int>("SELECT count(*) FROM booking WHERE room_id = ?", library.room("H112")),
              2);

    // Stopped while it waits, the desk answers as a clerk's stopped wait does, and ends.
    ::kill(server, SIGSTOP);
    waiting->send("NEWBK", twoRanges(1));
    EXPECT_FALSE(waiting->hasAnswerWithin(500));
    waiting->terminate();
    EXPECT_EQ(waiting->status(), "-97");
    EXPECT_TRUE(waiting->ended());
    EXPECT_EQ(waiting->exitCode(), 128 + SIGTERM) << waiting->errors().toStdString();
    ::kill(server, SIGCONT);
}

TEST_F(RemoteDesks, AWrongCertificateOrFingerprintIsRefused) {
    const auto [otherCertificate, otherFingerprint] = ServedLibrary::otherCertificate(testPath("other"));
    DeskProcess impostor(served.where(), otherCertificate);
    ASSERT_TRUE(impostor.ended());
    EXPECT_NE(impostor.exitCode(), 0);
    EXPECT_TRUE(impostor.errors().contains("shows a certificate that this workstation does not trust"));

    // The workstation's own settings, without a certificate in the environment.
    {
        Settings settings = SessionContext::settings();
        settings.setText("Server", served.where());
        settings.setText("ServerFingerprint", otherFingerprint);
    }
    DeskProcess pinned(served.where(), "");
    ASSERT_TRUE(pinned.ended());
    EXPECT_NE(pinned.exitCode(), 0);
    EXPECT_TRUE(pinned.errors().contains("shows a certificate that this workstation does not trust"));

    SessionContext::settings().setText("ServerFingerprint", served.fingerprint());
    DeskProcess trusted(served.where(), "");
    EXPECT_TRUE(trusted.signOn("desk", library.location("MEDIA")));
}

TEST_F(RemoteDesks, AStalledClientDelaysNoOther) {
    // Some open a connection and stop half-way through the handshake, or after the first bytes of a frame.
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int count = 0; count < 8; ++count) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(served.host(), served.port());
        ASSERT_TRUE(socket->waitForConnected(kPatienceMs));
        socket->write(count % 2 ? QByteArray("\x16\x03\x01") : QByteArray("GET / HTTP/1.1\r\nHost: x\r\n"));
        socket->waitForBytesWritten(kPatienceMs);
        stalled.push_back(std::move(socket));
    }
    const auto working = desk();
    QElapsedTimer waited;
    waited.start();
    for (int count = 0; count < 20; ++count) {
        working->send("BOOKDAY", {{"DATE", toServerText(testTime(count, 0)).left(10)}});
        ASSERT_EQ(working->status(), "0");
    }
    EXPECT_LT(waited.elapsed(), 5000);
}

} // namespace
