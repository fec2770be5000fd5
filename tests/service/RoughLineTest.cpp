// Desks as real processes on a line that drops answers, cuts connections and stalls, while the
// server is killed and restarted again and again, also while the desks sign on to it again. Every
// write is counted by what its desk was told, and each count must match the library.

#include "protocol/InventoryCodes.h"
#include "support/CuttingProxy.h"
#include "support/library/DeskProcess.h"
#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using namespace std::chrono_literals;

/// Where the random faults fall: QUORVEL_NETWORK_SEED replays a failure.
unsigned chosenSeed() {
    bool given = false;
    const unsigned seed = qEnvironmentVariable("QUORVEL_NETWORK_SEED").toUInt(&given);
    return given ? seed : std::random_device()();
}

/// What a desk was told of one write, in the end.
enum class Told { Acknowledged, Done, NotDone, CannotTell, Refused, Nothing };

constexpr std::array kToldNames{"acknowledged", "settled done", "settled not done",
                                "cannot tell",  "refused",      "never answered"};

/// A barcode that names its desk and its round; the write that adds it is found by it.
QString barcodeOf(int desk, int round) {
    return QStringLiteral("R%1-%2").arg(desk).arg(round);
}

TEST(RoughLine, DesksOnAFaultyLineWhileTheServerIsKilledLoseNothingDoNothingTwiceAndGoOn) {
    const unsigned seed = chosenSeed();
    SCOPED_TRACE("QUORVEL_NETWORK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TestLibrary library;
    ServedLibrary served(library.path());
    CuttingProxy proxy(served.host(), served.port());
    const int equipment = library.equipment("PROJ-02");
    QElapsedTimer trial;
    trial.start();

    // Half the clerks wait as long as it takes; the others give up after a second and a half, so
    // that their writes are settled later.
    constexpr int kDesks = 8;
    std::vector<std::unique_ptr<DeskProcess>> desks;
    for (int desk = 0; desk < kDesks; ++desk) {
        desks.push_back(
            std::make_unique<DeskProcess>(proxy.where(), served.certificate(), desk % 2 == 0 ? 0ms : 1500ms));
        ASSERT_TRUE(desks.back()->signOn("admin", library.location("MEDIA"))) << desk;
    }
    proxy.cutAtRandom(0.01, seed);

    constexpr int kRounds = 30;
    std::map<QString, Told> told;
    int kills = 0;
    int killsWhileSigningOnAgain = 0;
    int stalls = 0;
    // A desk that leaves its write of a round unanswered for half a minute is stopped, and counts as
    // refusing.
    std::vector<bool> stuck(kDesks, false);
    for (int round = 0; round < kRounds; ++round) {
        for (int desk = 0; desk < kDesks; ++desk)
            if (!stuck[desk])
                desks[desk]->send(
                    "NEWEGBAR",
                    {{"EID", equipment}, {"BNO", barcodeOf(desk, round)}, {"BSI", BarcodeStatus::Inactive}});
        switch (random() % 6 % 5) {
        case 0: break;
        case 1:
            QThread::usleep(random() % 30'000);
            served.kill();
            served.start();
            ++kills;
            break;
        case 2:
            // Again once the desks have signed on to it again and sent their writes again, and
            // before the answers are through.
            served.kill();
            served.start();
            served.waitForOutput(QStringLiteral("signed on from"));
            QThread::usleep(random() % 40'000);
            proxy.stall(true);
            QThread::usleep(100'000);
            served.kill();
            proxy.stall(false);
            served.start();
            kills += 2;
            ++killsWhileSigningOnAgain;
            break;
        case 3: proxy.loseNextAnswer(); break;
        case 4:
            proxy.stall(true);
            QThread::usleep(1'000'000 + random() % 5'000'000);
            proxy.stall(false);
            ++stalls;
            break;
        }
        QElapsedTimer answering;
        answering.start();
        for (int desk = 0; desk < kDesks; ++desk) {
            if (stuck[desk])
                continue;
            const QString barcode = barcodeOf(desk, round);
            const int patience = static_cast<int>(std::max<qint64>(1000, 30'000 - answering.elapsed()));
            const QString status =
                desks[desk]->hasAnswerWithin(patience) ? desks[desk]->answer().value(0) : QString();
            if (status.isEmpty()) {
                if (qEnvironmentVariableIsSet("DEBUG_TRIAL"))
                    std::cerr << "stuck desk " << desk << " round " << round << ": "
                              << desks[desk]->errors().toStdString() << std::endl;
                stuck[desk] = true;
                desks[desk]->kill();
            }
            told[barcode] = status == "0"      ? Told::Acknowledged
                            : status.isEmpty() ? Told::Nothing
                                               : Told::Refused;
        }
        served.output(); // so that its log never fills the pipe
    }

    // No desk is left refusing: each reads and writes once more, and then settles what is left.
    int refusing = 0;
    for (int desk = 0; desk < kDesks; ++desk) {
        if (stuck[desk]) {
            ++refusing;
            continue;
        }
        const QStringList read = desks[desk]->ask("GETLOCS");
        const QStringList written = desks[desk]->ask(
            "NEWEGBAR",
            {{"EID", equipment}, {"BNO", barcodeOf(desk, kRounds)}, {"BSI", BarcodeStatus::Inactive}});
        told[barcodeOf(desk, kRounds)] = written.value(0) == "0" ? Told::Acknowledged : Told::Refused;
        refusing += read.value(0) != "0" || written.value(0) != "0";
    }
    // "settled OUTCOME CODE<TAB>fields: reply", of the writes whose wait was stopped.
    static const QRegularExpression settledLine(
        QStringLiteral(R"(^settled (done|not done|cannot tell) \S+\t.*BNO=(\S+))"),
        QRegularExpression::MultilineOption);
    int settledLines = 0;
    for (const auto& desk : desks) {
        const QString errors = desk->finish();
        for (auto match = settledLine.globalMatch(errors); match.hasNext();) {
            const QRegularExpressionMatch line = match.next();
            const QString outcome = line.captured(1);
            told[line.captured(2)] = outcome == "done"       ? Told::Done
                                     : outcome == "not done" ? Told::NotDone
                                                             : Told::CannotTell;
        }
        settledLines += static_cast<int>(errors.split(u'\n').filter(QRegularExpression("^settled ")).size());
    }

    // What the library holds of each.
    std::array<int, kToldNames.size()> count{};
    std::array<int, kToldNames.size()> stored{};
    int twice = 0;
    for (const auto& [barcode, what] : told) {
        const int copies =
            library.db().one<int>("SELECT count(*) FROM equipment_barcode WHERE barcode = ?", barcode);
        ++count[static_cast<std::size_t>(what)];
        stored[static_cast<std::size_t>(what)] += copies > 0;
        twice += copies > 1;
    }
    std::cout << "    " << told.size() << " writes of " << kDesks << " desks, " << kills << " kills ("
              << killsWhileSigningOnAgain << " twice in a row), " << stalls << " stalls, " << proxy.cuts()
              << " cuts, " << settledLines << " settlements told, " << trial.elapsed() / 1000 << " s:";
    for (std::size_t what = 0; what < kToldNames.size(); ++what)
        std::cout << (what == 0 ? " " : "; ") << kToldNames[what] << " " << count[what] << " (stored "
                  << stored[what] << ")";
    std::cout << "; stored twice " << twice << "; desks refusing at the end " << refusing << std::endl;

    EXPECT_EQ(stored[static_cast<std::size_t>(Told::Acknowledged)],
              count[static_cast<std::size_t>(Told::Acknowledged)]);
    EXPECT_EQ(stored[static_cast<std::size_t>(Told::Done)], count[static_cast<std::size_t>(Told::Done)]);
    EXPECT_EQ(stored[static_cast<std::size_t>(Told::NotDone)], 0);
    EXPECT_EQ(stored[static_cast<std::size_t>(Told::Refused)], 0) << "a write reported failed was done";
    EXPECT_EQ(count[static_cast<std::size_t>(Told::Nothing)], 0) << "a desk stopped answering";
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(refusing, 0);
}

} // namespace
