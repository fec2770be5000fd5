// The server's journal under a long burst of saves: 16 desks over the network that save as fast as the
// server answers them, on the large library. How large the journal grows, whether it shrinks back once
// the desks are quiet, and the saves a second; and the same while a reader outside the server, such as
// a backup, holds one view of the library for some seconds.

#include "Goal.h"
#include "LargeLibrary.h"
#include "protocol/BookingCodes.h"
#include "protocol/SearchCodes.h"
#include "protocol/ServerTime.h"
#include "server/service/Certificate.h"
#include "support/library/JournalWatch.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <latch>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int kDesks = 16;
constexpr auto kBurst = 10s;
/// The reader's view is held from the third second of the burst on.
constexpr auto kReaderAfter = 3s;
constexpr auto kReaderHolds = 3s;
constexpr auto kBackAfter = 1s;
/// How long the desks are quiet before the journal is looked at again.
constexpr auto kQuiet = 6s;
constexpr double kJournalGoalMiB = 64;
constexpr double kQuietGoalMiB = 1;
/// Each desk books pieces of its own, each for an hour far ahead of the generated bookings.
constexpr int kPiecesADesk = LargeLibrary::kLoosePieces.count / kDesks;
constexpr int kFirstDay = 100;
constexpr int kReadingDesks = 2;

double mib(qint64 bytes) {
    return double(bytes) / (1024 * 1024);
}

/// What the desks that read ask again and again during a burst: the busiest day, and the whole patron
/// file, an answer of some 16 MB that keeps a reader at work for seconds.
const std::pair<std::string_view, Message> kReads[] = {
    {"BOOKDAY", {{"DATE", "2025-03-12"}}},
    {"FIND", {{"SRCHFOR", SearchFor::Patrons}, {"SRCHLOC", SearchIn::PatronFile}, {"SRCHOP", ""}}},
};

/// Desks that save until the burst is over, and as many desks of each read beside them as `readers`
/// says; answers the saves that the server acknowledged.
int burst(const QUrl& url, const QList<QSslCertificate>& trusted, int deskId, int round, int readers = 0) {
    std::atomic<int> saved = 0;
    std::atomic<int> refused = 0;
    std::latch signedOn(kDesks);
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<std::chrono::steady_clock::time_point> until{};
    for (int desk = 0; desk < kDesks; ++desk) {
        threads.emplace_back(QThread::create([&, desk] {
            RawDesk raw(url, trusted);
            if (!raw.hello())
                server::fail("a desk was not welcome");
            raw.signOn("admin", deskId);
            signedOn.arrive_and_wait();
            for (int n = 0; std::chrono::steady_clock::now() < until.load(); ++n) {
                const QDate day = QDate(2025, 3, 12).addDays(kFirstDay + 40 * round + n / kPiecesADesk / 8);
                const QTime hour(8 + n / kPiecesADesk % 8, 0);
                const Reply reply = raw.send(
                    "NEWBK", {{"BTID", BookingType::Pickup},
                              {"LOC", deskId},
                              {"ADBK", true},
                              {"EID", LargeLibrary::kLoosePieces.at(desk * kPiecesADesk + n % kPiecesADesk)},
                              {"STIME", toServerText(wallClock(day, hour))},
                              {"ETIME", toServerText(wallClock(day, hour.addSecs(3000)))}});
                ++(isSuccess(reply.status) ? saved : refused);
            }
        }));
    }
    std::atomic<int> reads = 0;
    for (int reader = 0; reader < readers * int(std::size(kReads)); ++reader) {
        threads.emplace_back(QThread::create([&, reader] {
            RawDesk raw(url, trusted);
            if (!raw.hello())
                server::fail("a desk was not welcome");
            raw.signOn("admin", deskId);
            const auto& [code, fields] = kReads[reader % std::size(kReads)];
            try {
                while (std::chrono::steady_clock::now() < until.load())
                    reads += isSuccess(raw.send(code, fields).status);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "a desk that reads had no answer: %s\n", error.what());
            }
        }));
    }
    until = std::chrono::steady_clock::now() + 1h;
    for (const auto& thread : threads)
        thread->start();
    // The burst's time counts once every desk has signed on.
    while (signedOn.try_wait() == false)
        std::this_thread::sleep_for(1ms);
    until = std::chrono::steady_clock::now() + kBurst;
    for (const auto& thread : threads)
        thread->wait();
    if (refused > 0)
        std::fprintf(stderr, "%d saves were refused\n", refused.load());
    return saved;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    LargeLibrary library;
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    const QList<QSslCertificate> trusted = QSslCertificate::fromPath(made.certificateFile);
    ServeProcess server(SERVER_PROGRAM, {"--certificate", made.certificateFile, "--key", made.keyFile});
    JournalWatch journal(library.path());
    Goals goals;

    const double seconds = std::chrono::duration<double>(kBurst).count();
    {
        journal.takeLargest();
        const int saved = burst(server.url(), trusted, deskId, 0);
        Goals::note(QStringLiteral("%1 desks that save without pause").arg(kDesks).toUtf8().constData(),
                    saved / seconds, "saves a second");
        goals.atMost("  the journal's largest size", mib(journal.takeLargest()), kJournalGoalMiB, "MiB");
        std::this_thread::sleep_for(kQuiet);
        goals.atMost("  its size once the desks have been quiet for 6 s", mib(journal.size()), kQuietGoalMiB,
                     "MiB");
    }
    {
        // A reader of its own, as a backup is, holds one view for some seconds of the burst.
        journal.takeLargest();
        std::atomic<qint64> whileRead = 0;
        std::thread reader([&] {
            std::this_thread::sleep_for(kReaderAfter);
            server::Store db(library.path());
            db.read([&] {
                db.one<int>("SELECT count(*) FROM booking");
                std::this_thread::sleep_for(kReaderHolds);
            });
            // The journal is begun anew at the next step of its growth after the read.
            std::this_thread::sleep_for(kBackAfter);
            whileRead = journal.takeLargest();
        });
        const int saved = burst(server.url(), trusted, deskId, 1);
        reader.join();
        Goals::note("the same while a reader holds one view for 3 s", saved / seconds, "saves a second");
        Goals::note("  the journal's largest size while it reads, and 1 s after", mib(whileRead), "MiB");
        goals.atMost("  its largest size from then on", mib(journal.takeLargest()), kJournalGoalMiB, "MiB");
        std::this_thread::sleep_for(kQuiet);
        goals.atMost("  its size once the desks have been quiet for 6 s", mib(journal.size()), kQuietGoalMiB,
                     "MiB");
    }
    {
        // Desks that read beside them, each read in a view of its own that the journal must keep.
        journal.takeLargest();
        const int saved = burst(server.url(), trusted, deskId, 2, kReadingDesks);
        Goals::note(
            QStringLiteral("the same beside %1 desks that read the busiest day and %1 the patron file")
                .arg(kReadingDesks)
                .toUtf8()
                .constData(),
            saved / seconds, "saves a second");
        goals.atMost("  the journal's largest size", mib(journal.takeLargest()), kJournalGoalMiB, "MiB");
    }
    return goals.exitCode();
}
