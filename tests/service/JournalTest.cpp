// The service's journal under a long burst of saves, with and without a read that holds an old view.

#include "server/service/Workers.h"
#include "server/store/LibraryFile.h"
#include "service/Served.h"
#include "support/library/JournalWatch.h"

#include <atomic>
#include <future>
#include <iostream>
#include <thread>

using namespace server;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
/// Past this the writer begins the journal anew.
constexpr qint64 kBegunAnewPast = 16 * kMiB;
/// A burst finds it a little larger: the commit that passed it, and those while another checkpoint is
/// at work.
constexpr qint64 kBound = 2 * kBegunAnewPast;
/// Past this the writes wait for the reads that keep the journal.
constexpr qint64 kHeldPast = 48 * kMiB;
constexpr auto kPatience = 15s;

class Journal : public Served {
protected:
    /// Eight desks save, each with four requests waiting, until `saves` are done.
    void burst(int saves) {
        if (m_desks.empty()) {
            for (int n = 0; n < 8; ++n) {
                m_desks.push_back(greeted());
                m_desks.back()->signOn("admin", library.location("MEDIA"));
            }
        }
        const int before = bookings();
        int done = 0;
        for (; done < saves; done += 8 * kWaiting) {
            for (int waiting = 0; waiting < kWaiting; ++waiting)
                for (auto& desk : m_desks)
                    desk->send(wire::Request{.id = ++desk->lastId, .code = "NEWBK", .fields = nextBooking()});
            for (int waiting = 0; waiting < kWaiting; ++waiting) {
                for (auto& desk : m_desks) {
                    const auto answer = desk->next();
                    ASSERT_TRUE(answer && std::holds_alternative<wire::Answer>(*answer));
                    ASSERT_EQ(std::get<wire::Answer>(*answer).reply.status, Status::Ok);
                }
            }
        }
        EXPECT_EQ(bookings(), before + done);
    }

    /// An administrative booking of nothing, each an hour of its own.
    Message nextBooking() {
        ++m_booked;
        BookingPlan plan{.patron = ""};
        plan.start = libraryNow().addDays(1 + m_booked / 10).addSecs(3600 * (m_booked % 10));
        plan.end = plan.start.addSecs(1800);
        return library.bookingRequest(plan);
    }

    static constexpr int kWaiting = 4;
    int m_booked = 0;
    std::vector<std::unique_ptr<RawDesk>> m_desks;
};

} // namespace

TEST_F(Journal, StaysWithinItsBoundUnderABurstOfSavesAndIsEmptiedOnceTheyPause) {
    start();
    JournalWatch journal(library.path());
    // Some 100 MiB, were the journal kept whole.
    burst(2400);
    EXPECT_LE(journal.takeLargest(), kBound);
    EXPECT_TRUE(RawDesk::waitUntil([&] { return journal.size() == 0; }, kPatience)) << journal.size();

    // A read of its own view, as a backup is, keeps the journal while it lasts: all that was written
    // since the view began. Past a bound the writes wait for it, here until it ends two seconds later.
    std::atomic<bool> reading = true;
    std::thread backup([&] {
        Store reader(library.path());
        reader.read([&] {
            reader.one<int>("SELECT count(*) FROM booking");
            RawDesk::waitUntil([&] { return journal.size() > kHeldPast - 8 * kMiB; }, kPatience);
            std::this_thread::sleep_for(2s);
        });
        reading = false;
    });
    while (reading)
        burst(64);
    backup.join();
    const qint64 whileRead = journal.takeLargest();
    EXPECT_GT(whileRead, kBegunAnewPast);
    EXPECT_LE(whileRead, kHeldPast + kMiB);
    burst(300);
    EXPECT_LE(journal.size(), kBound);
    EXPECT_TRUE(RawDesk::waitUntil([&] { return journal.size() == 0; }, kPatience)) << journal.size();
}

/// A long read that begins while the writes wait for the reads that keep the journal would keep it too,
/// and the writes would go on without its being begun anew: it waits to begin until it has been.
TEST(JournalHold, ALongReadThatBeginsWhileTheWritesWaitForTheJournalWaitsItself) {
    TestLibrary library;
    library.db().runScript("CREATE TABLE filler (bytes BLOB)");
    JournalWatch journal(library.path());
    Workers workers(
        library.path(), {}, 2, [](const QString&) {}, 2);
    const auto write = [&] {
        std::promise<void> done;
        workers.write([&](Store* db) {
            db->write([&] { db->run("INSERT INTO filler VALUES (randomblob(262144))"); });
            done.set_value();
        });
        done.get_future().wait();
    };
    std::atomic<int> reading = 0;
    const auto longRead = [&](const std::function<void()>& meanwhile) {
        ++reading;
        workers.readLong([&, meanwhile](Store* db) {
            db->read([&] {
                db->one<int>("SELECT count(*) FROM booking");
                meanwhile();
            });
            --reading;
        });
    };

    // One long read holds its view until the writes wait for it, and two seconds longer. Another is
    // handed in while they wait: begun then, it would outlast the wait, and the writes would go on
    // without the journal begun anew.
    std::atomic<bool> secondBegan = false;
    longRead([&] {
        RawDesk::waitUntil([&] { return journal.size() > kHeldPast; }, kPatience);
        std::this_thread::sleep_for(100ms);
        longRead([&] {
            secondBegan = true;
            std::this_thread::sleep_for(5500ms);
        });
        std::this_thread::sleep_for(2s);
    });
    while (!secondBegan)
        write();
    // Less than it takes to reach the bound again while the second read lasts.
    for (int more = 0; more < 96; ++more)
        write();
    RawDesk::waitUntil([&] { return reading == 0; }, kPatience);
    const qint64 largest = journal.takeLargest();
    std::cout << "    the journal at most " << largest / kMiB << " MiB" << std::endl;
    EXPECT_LE(largest, kHeldPast + 2 * kMiB);
}
