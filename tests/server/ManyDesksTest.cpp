// Real processes on one library: racing for the same thing, and dying while they save.

#include "server/BookingFixture.h"
#include "support/library/DeskProcess.h"
#include "support/library/Races.h"

#include <QThread>

#include <random>

namespace {

class ManyDesks : public BookingFixture {};

} // namespace

TEST_F(ManyDesks, OfEightThatSaveTheSameThingAtOnceExactlyOneWins) {
    std::vector<std::unique_ptr<DeskProcess>> desks;
    desks.reserve(8);
    for (int count = 0; count < 8; ++count)
        desks.push_back(std::make_unique<DeskProcess>(library.location("MEDIA")));

    constexpr int kRounds = 15;
    expectOneWinnerOfEachRace(library, desks, kRounds, 0);
    EXPECT_EQ(bookingCount(), kRounds * 3);
}

TEST_F(ManyDesks, ADeskThatIsKilledWhileSavingLosesNothingItWasToldAndLeavesNoHalf) {
    // A failure names its seed; QUORVEL_KILL_SEED takes the same kills again.
    bool isGiven = false;
    const unsigned givenSeed = qgetenv("QUORVEL_KILL_SEED").toUInt(&isGiven);
    const unsigned seed = isGiven ? givenSeed : std::random_device()();
    SCOPED_TRACE("QUORVEL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    QSet<int> acknowledged;
    int day = 0;
    for (int life = 0; life < 15; ++life) {
        // Each save is of two ranges, and each booking has a room, two items and two pieces.
        DeskProcess desk(library.location("MEDIA"));
        for (int count = 0; count < 30; ++count, ++day) {
            desk.send("NEWBK", Message{{"STIME", toServerText(testTime(day, 8))},
                                       {"ETIME", toServerText(testTime(day, 9))}}
                                   .append(library.bookingRequest({.start = testTime(day, 12),
                                                                   .room = "H112",
                                                                   .items = {"31001"},
                                                                   .titles = {"Nosferatu"},
                                                                   .equipment = {"PROJ-01"},
                                                                   .equipmentTypes = {"CAM"}})));
        }
        const int killedAfter = 1 + static_cast<int>(random() % 10);
        for (int answers = 1;; ++answers) {
            const QStringList answer = desk.answer();
            if (answer.isEmpty())
                break;
            ASSERT_EQ(answer.first(), "0");
            for (const QString& field : answer.filter("BOOKID="))
                acknowledged.insert(field.section(u'=', 1).toInt());
            if (answers == killedAfter) {
                QThread::usleep(random() % 3000); // Anywhere in the next saves.
                desk.kill();
            }
        }
    }

    const auto db = server::openLibrary(library.path());
    const QList<int> stored = db->all<int>("SELECT id FROM booking");
    EXPECT_TRUE(QSet(stored.begin(), stored.end()).contains(acknowledged));
    EXPECT_GE(acknowledged.size(), 30);
    EXPECT_FALSE(db->exists("SELECT 1 FROM booking GROUP BY start_day HAVING count(*) <> 2"));
    EXPECT_FALSE(db->exists("SELECT 1 FROM booking_listing WHERE item_count <> 2 OR equipment_count <> 2"));
    EXPECT_EQ(db->one<QString>("PRAGMA integrity_check"), "ok");
}
