// A ping flood: peers that greet the server, one of them signing on too, and then send WebSocket pings as
// fast as they can without reading a byte, connecting again each time that they are closed.

#include "BusyDesk.h"
#include "Hostile.h"
#include "Resident.h"
#include "ServedLargeLibrary.h"
#include "server/frame/Dispatcher.h"
#include "support/wire/RawDesk.h"
#include "support/wire/StalledDesk.h"

#include <atomic>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFlood = std::chrono::seconds(8);
/// What the server may take beyond its idle size while it is flooded.
constexpr double kMemoryGoalMiB = 192;
constexpr double kReadGoalMs = 50;
constexpr auto kReadPause = std::chrono::milliseconds(20);
constexpr int kQuietReads = 100;
/// Pings written at a go, before the peer looks whether it is still connected.
constexpr int kPingsAtATime = 4096;
/// What a peer leaves in its own socket before it writes more.
constexpr qint64 kMostWaitingToGo = 1 << 20;

struct Flood {
    std::atomic<long long> pings = 0;
    std::atomic<int> connections = 0;
};

/// Floods the server until `until`: each connection greets, or signs on, stops reading and pings.
void flood(const ServedLargeLibrary& served, bool signsOn, Clock::time_point until, Flood& counted) {
    const QByteArray pings = StalledDesk::frame(StalledDesk::kPing, {}).repeated(kPingsAtATime);
    while (Clock::now() < until) {
        StalledDesk peer(served.server.url());
        if (!peer.handshaken())
            continue;
        ++counted.connections;
        if (signsOn) {
            if (!peer.signOn("admin", served.deskId))
                continue;
        } else {
            peer.send(wire::Hello{.desk = server::newDeskId()});
            if (!peer.next())
                continue;
        }
        peer.stopReading();
        while (peer.connected() && Clock::now() < until) {
            if (peer.unsent() < kMostWaitingToGo) {
                peer.sendBytes(pings);
                counted.pings += kPingsAtATime;
            }
            RawDesk::waitUntil([] { return false; }, std::chrono::milliseconds(1));
        }
    }
}

/// The times of "GETLOCS" from a desk that reads every answer, one after another with a pause, while
/// `going` holds.
std::vector<double> reads(RawDesk& desk, const std::function<bool()>& going) {
    std::vector<double> times;
    while (going()) {
        times.push_back(medianMs([&] { desk.send("GETLOCS"); }, {}, 1));
        RawDesk::waitUntil([] { return false; }, kReadPause);
    }
    return times;
}

} // namespace

void measurePingFlood(Goals& goals) {
    std::printf("-- a ping flood\n");
    ServedLargeLibrary served;
    RawDesk reader(served.server.url(), served.trusted);
    if (!reader.hello())
        server::fail("the server did not welcome the desk");
    reader.signOn("admin", served.deskId);
    int quietLeft = kQuietReads;
    const std::vector<double> quiet = reads(reader, [&] { return quietLeft-- > 0; });
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(1));
    const qint64 serverId = served.server.processId();
    const double idle = residentMiB(serverId);

    Flood counted;
    std::vector<double> flooded;
    PeakMemory peak(serverId);
    const Clock::time_point until = Clock::now() + kFlood;
    // The reader works on this thread; the peers that flood on threads of their own.
    std::mutex timesMutex;
    onThreads(3, [&](int peer) {
        if (peer < 2) {
            flood(served, peer == 1, until, counted);
            return;
        }
        // The reader's socket belongs to the main thread; this desk reads on its own.
        RawDesk desk(served.server.url(), served.trusted);
        if (!desk.hello())
            server::fail("the server did not welcome the desk that reads");
        desk.signOn("admin", served.deskId);
        std::vector<double> times = reads(desk, [&] { return Clock::now() < until; });
        const std::lock_guard lock(timesMutex);
        flooded = std::move(times);
    });
    const double highest = peak.stop();
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(2));
    const double after = residentMiB(serverId);

    Goals::note("server's memory, idle", idle, "MiB");
    Goals::note("\"GETLOCS\" of a quiet server, 95th percentile", percentile(quiet, 95));
    Goals::note("pings written by the flooding peers in 8 s", double(counted.pings), "");
    Goals::note("connections of the flooding peers", counted.connections, "");
    goals.atMost("server's memory above idle during the flood", highest - idle, kMemoryGoalMiB, "MiB");
    goals.atMost("\"GETLOCS\" of another desk meanwhile, 95th percentile", percentile(flooded, 95),
                 kReadGoalMs);
    Goals::note("  its median", percentile(flooded, 50));
    Goals::note("  the number of them", double(flooded.size()), "");
    Goals::note("server's memory above idle 2 s after the flood", after - idle, "MiB");
    if (reader.send("GETLOCS").status != Status::Ok)
        server::fail("the desk was not answered after the flood");
}
