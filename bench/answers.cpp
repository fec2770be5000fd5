// Desks that ask the library server for answers of many megabytes, with TLS on loopback, on the large
// library: the server's memory while it builds and sends them and after they stop, and how long another
// desk's short read waits meanwhile.

#include "BusyDesk.h"
#include "Goal.h"
#include "Resident.h"
#include "ServedLargeLibrary.h"
#include "protocol/SearchCodes.h"
#include "support/wire/RawDesk.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

namespace {

constexpr int kSearchers = 20;
constexpr int kSearchesEach = 3;
/// The service's default bound on unread answers, and the room beside it that a server answering long
/// searches may take.
constexpr double kMemoryGoalMiB = 256 + 128;
/// What the server may keep of the load once it has ended, beyond what it held before.
constexpr double kKeptGoalMiB = 64;
constexpr double kShortReadGoalMs = 100;
constexpr auto kShortReadPause = std::chrono::milliseconds(50);
/// However long the searches of the others make a desk wait for its own, it gives up only after this.
constexpr auto kLongestWait = std::chrono::minutes(5);
/// The desks that search run on this computer too, but give way to the server and the desk that reads.
constexpr int kSearchersNice = 10;

/// Every patron of the large library, some 16 MB on the wire.
const Message kEveryPatron{{"SRCHFOR", SearchFor::Patrons},
                           {"SRCHLOC", SearchIn::PatronFile},
                           {"SRCHTAG", Criterion::LastName},
                           {"SRCHVAL", "?"}};

struct Answered {
    Status status = Status::OperationFailed;
    qsizetype bytes = 0;
};

/// Sends the request and waits for its answer, however long the server takes.
std::optional<Answered> ask(RawDesk& desk, std::string_view code, const Message& fields) {
    const quint64 id = ++desk.lastId;
    desk.send(wire::Request{.id = id, .code = std::string(code), .fields = fields});
    const QDeadlineTimer deadline(kLongestWait);
    while (!deadline.hasExpired()) {
        const auto frame = desk.next(std::chrono::milliseconds(deadline.remainingTime()));
        const auto* answer = frame ? std::get_if<wire::Answer>(&*frame) : nullptr;
        if (!answer)
            return std::nullopt;
        if (answer->id == id)
            return Answered{answer->reply.status, qsizetype(wire::encode(*answer).size())};
    }
    return std::nullopt;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    ServedLargeLibrary served;
    Goals goals;
    const Message busiestDay{{"DATE", "2025-03-12"}};

    const auto signedOn = [&] {
        auto desk = std::make_unique<RawDesk>(served.server.url(), served.trusted);
        if (!desk->hello())
            server::fail("the server did not welcome the desk");
        desk->signOn("admin", served.deskId);
        return desk;
    };
    std::vector<double> quiet;
    {
        const auto desk = signedOn();
        for (int run = 0; run < 50; ++run)
            quiet.push_back(medianMs([&] { ask(*desk, "BOOKDAY", busiestDay); }, {}, 1));
        const auto every = ask(*desk, "FIND", kEveryPatron);
        if (!every || every->status != Status::Ok)
            server::fail("the search for every patron failed");
        Goals::note("the answer of every patron", double(every->bytes) / (1 << 20), "MiB");
        if (const auto day = ask(*desk, "BOOKDAY", busiestDay))
            Goals::note("the answer of the busiest day", double(day->bytes) / (1 << 20), "MiB");
    }
    Goals::note("\"BOOKDAY\" of a quiet server, 95th percentile", percentile(quiet, 95));
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(2));
    const double before = residentMiB(served.server.processId());
    Goals::note("server's memory before the searches", before, "MiB");

    std::atomic<int> searching = kSearchers;
    std::atomic<int> answered = 0;
    std::atomic<int> failed = 0;
    std::mutex timesMutex;
    std::vector<double> shortReads;
    PeakMemory peak(served.server.processId());
    const auto started = std::chrono::steady_clock::now();
    onThreads(kSearchers + 1, [&](int desk) {
        if (desk == kSearchers) {
            // A desk at work beside them, reading the day's bookings.
            const auto reader = signedOn();
            while (searching > 0) {
                bool came = false;
                const double ms =
                    medianMs([&] { came = ask(*reader, "BOOKDAY", busiestDay).has_value(); }, {}, 1);
                if (!came)
                    ++failed;
                const std::lock_guard lock(timesMutex);
                shortReads.push_back(ms);
                RawDesk::waitUntil([] { return false; }, kShortReadPause);
            }
            return;
        }
        try {
            // What such a desk does with its answers would happen on another computer.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kSearchersNice);
            const auto searcher = signedOn();
            for (int search = 0; search < kSearchesEach; ++search) {
                const auto answer = ask(*searcher, "FIND", kEveryPatron);
                ++(answer && answer->status == Status::Ok ? answered : failed);
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "a searching desk failed: %s\n", error.what());
            ++failed;
        }
        --searching;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double highest = peak.stop();
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(2));
    const double after = residentMiB(served.server.processId());

    Goals::note(QStringLiteral("searches of every patron answered, of %1")
                    .arg(kSearchers * kSearchesEach)
                    .toUtf8()
                    .constData(),
                answered, "");
    Goals::note("requests without an answer", failed, "");
    Goals::note("the searches took", seconds, "s");
    goals.atMost(
        QStringLiteral("server's memory with %1 desks searching").arg(kSearchers).toUtf8().constData(),
        highest, kMemoryGoalMiB, "MiB");
    goals.atMost("what the server keeps 2 s after they stopped", after - before, kKeptGoalMiB, "MiB");
    goals.atMost("\"BOOKDAY\" of another desk meanwhile, 95th percentile", percentile(shortReads, 95),
                 kShortReadGoalMs);
    Goals::note("  its median", percentile(shortReads, 50));
    Goals::note("  the number of them", double(shortReads.size()), "");
    return goals.exitCode();
}
