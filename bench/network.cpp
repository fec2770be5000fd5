// Desks that reach the library server over the network, with TLS on loopback, on the large library:
// what the road adds to one transaction, fifty desks at work at once, and the server's memory with
// many idle desks and with desks that stop reading.

#include "BusyDesk.h"
#include "Goal.h"
#include "Resident.h"
#include "ServedLargeLibrary.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"
#include "support/wire/RawDesk.h"
#include "support/wire/StalledDesk.h"

#include <QCoreApplication>
#include <QThread>

#include <latch>

namespace {

constexpr int kRuns = 501;
constexpr double kAddedGoalMs = 1;
constexpr int kDesks = 50;
constexpr int kAloneRounds = 30;
constexpr int kIdleDesks = 200;
constexpr double kIdleGoalMiB = 50;
constexpr int kStalledDesks = 12;
/// The service's bound on unread answers, with room for what the work before left.
constexpr double kStalledGoalMiB = 256 + 150;

/// One of today's bookings, as a booking window reads it.
const Message kListing{{"BOOKID", LargeLibrary::kActiveBookings.first + 5}};

/// A busy desk that speaks the wire by hand.
void workAtDesk(const QUrl& url, const QList<QSslCertificate>& trusted, const DeskWork& work,
                Figures& figures, std::latch& signedOn) {
    RawDesk desk(url, trusted);
    bool isSignedOn = false;
    try {
        if (!desk.hello())
            throw std::runtime_error("not welcome");
        desk.signOn("admin", work.deskId);
        isSignedOn = true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a desk could not sign on: %s\n", error.what());
    }
    workOnceAllSignedOn(
        isSignedOn, signedOn, work, figures,
        [&](const std::string& code, const Message& fields) -> std::optional<DeskAnswer> {
            try {
                const Reply reply = desk.send(code, fields);
                DeskAnswer answer{.ok = isSuccess(reply.status)};
                if (answer.ok && code == "NEWBK")
                    answer.bookingId = reply.rows("BOOKID").first().text("BOOKID");
                return answer;
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        [](std::chrono::milliseconds pause) { RawDesk::waitUntil([] { return false; }, pause); });
}

void atWork(const QUrl& url, const QList<QSslCertificate>& trusted, const std::vector<DeskWork>& work,
            Figures& figures) {
    std::latch signedOn(std::ssize(work));
    onThreads(int(std::ssize(work)),
              [&](int desk) { workAtDesk(url, trusted, work.at(size_t(desk)), figures, signedOn); });
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    ServedLargeLibrary served;
    LargeLibrary& library = served.library;
    const int deskId = served.deskId;
    const QList<QSslCertificate>& trusted = served.trusted;
    ServeProcess& server = served.server;
    Goals goals;

    {
        server::EmbeddedTransport embedded(library.path());
        if (const auto problem = embedded.open())
            server::fail(*problem);
        embedded.send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
        embedded.send("SLL", {{"LOC", deskId}});
        RawDesk remote(server.url(), trusted);
        if (!remote.hello())
            server::fail("the server did not welcome the desk");
        remote.signOn("admin", deskId);
        // Turn by turn, so that whatever else the machine does slows both alike.
        std::vector<double> inside, over;
        for (int run = 0; run < kRuns; ++run) {
            inside.push_back(medianMs([&] { embedded.send("GETBK", kListing); }, {}, 1));
            over.push_back(medianMs([&] { remote.send("GETBK", kListing); }, {}, 1));
        }
        Goals::note("\"GETBK\" inside the program, median", percentile(inside, 50));
        Goals::note("\"GETBK\" over loopback with TLS, median", percentile(over, 50));
        goals.atMost("what the network adds to the median", percentile(over, 50) - percentile(inside, 50),
                     kAddedGoalMs);
    }

    const auto patron = [&](int desk) {
        return library.db().one(
            "SELECT patron_id PID, patron_group_id PGID FROM patron_barcode WHERE patron_id = ?",
            LargeLibrary::kPatrons.at(desk * 7919));
    };
    {
        // The same work by one desk alone, without pauses: what the transactions cost by themselves.
        Figures alone;
        atWork(server.url(), trusted, {{deskId, patron(kDesks), kDesks * kBusyRounds, kAloneRounds, false}},
               alone);
        for (const char* code : kWrites)
            Goals::note(
                QStringLiteral("one desk alone: \"%1\", 95th percentile").arg(code).toUtf8().constData(),
                percentile(alone.times.at(code), 95));
    }
    {
        std::vector<DeskWork> work;
        for (int desk = 0; desk < kDesks; ++desk)
            work.push_back({deskId, patron(desk), desk * kBusyRounds});
        Figures figures;
        atWork(server.url(), trusted, work, figures);
        const auto what = [](const char* code) {
            return QStringLiteral("%1 desks at once: \"%2\", 95th percentile").arg(kDesks).arg(code).toUtf8();
        };
        for (const char* code : kWrites)
            goals.atMost(what(code).constData(), percentile(figures.times.at(code), 95), kWriteGoalMs);
        for (const char* code : {"BOOKDAY", "GETBK"})
            Goals::note(what(code).constData(), percentile(figures.times.at(code), 95));
        Goals::note("requests refused", figures.refused, "");
        goals.atMost("requests that timed out", figures.timeOuts, 0, "");
    }

    {
        const double before = residentMiB(server.processId());
        std::vector<std::unique_ptr<RawDesk>> idle;
        for (int desk = 0; desk < kIdleDesks; ++desk) {
            idle.push_back(std::make_unique<RawDesk>(server.url(), trusted));
            if (!idle.back()->hello())
                server::fail("an idle desk was not welcome");
        }
        RawDesk::waitUntil([] { return false; }, std::chrono::seconds(1));
        const double after = residentMiB(server.processId());
        Goals::note("server's memory with its work done", before, "MiB");
        Goals::note(
            QStringLiteral("server's memory with %1 idle desks beside").arg(kIdleDesks).toUtf8().constData(),
            after, "MiB");
        // What the idle desks take may fill memory that the work before left free.
        goals.atMost("what the idle desks add", after - before, kIdleGoalMiB, "MiB");
    }
    {
        // Desks that ask for the busiest day again and again and read none of it.
        std::vector<std::unique_ptr<StalledDesk>> stalled;
        for (int desk = 0; desk < kStalledDesks; ++desk) {
            stalled.push_back(std::make_unique<StalledDesk>(server.url()));
            if (!stalled.back()->signOn("admin", deskId))
                server::fail("a desk that stops reading could not sign on");
            stalled.back()->stopReading();
        }
        // Enough that each alone would reach the bound of one connection.
        for (int round = 0; round < 150; ++round) {
            for (auto& desk : stalled)
                for (int n = 0; n < 3; ++n)
                    desk->send(wire::Request{
                        .id = ++desk->lastId, .code = "BOOKDAY", .fields = {{"DATE", "2025-03-12"}}});
            RawDesk::waitUntil([] { return false; }, std::chrono::milliseconds(120));
        }
        const double after = residentMiB(server.processId());
        goals.atMost(QStringLiteral("server's memory with %1 desks that stopped reading")
                         .arg(kStalledDesks)
                         .toUtf8()
                         .constData(),
                     after, kStalledGoalMiB, "MiB");
    }
    return goals.exitCode();
}
