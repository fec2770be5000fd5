// Floods of peers that never sign on, or have just signed on, against the server's memory and another
// desk's reads: pings sent as fast as a peer can without reading a byte, and frames as large as the
// largest request that never end. Each peer connects again whenever it is closed.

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
/// Peers of one address that each hold a frame, below the server's bound of those not signed on, and
/// the addresses: together near the connections that the server takes. The figures' names say them.
constexpr int kFramesAnAddress = 45;
constexpr int kFrameAddresses = 10;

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

/// Has `flooders` flood the server, each on a thread of its own, for `kFlood`, while another desk reads,
/// and prints the server's memory and those reads beside their goals, and `counts` what the flooders did.
void measureFlood(Goals& goals, const ServedLargeLibrary& served, int flooders,
                  const std::function<void(int flooder, Clock::time_point until)>& flood,
                  const std::function<void()>& counts) {
    RawDesk reader(served.server.url(), served.trusted);
    if (!reader.hello())
        server::fail("the server did not welcome the desk");
    reader.signOn("admin", served.deskId);
    int quietLeft = kQuietReads;
    const std::vector<double> quiet = reads(reader, [&] { return quietLeft-- > 0; });
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(1));
    const qint64 serverId = served.server.processId();
    const double idle = residentMiB(serverId);

    std::vector<double> flooded;
    PeakMemory peak(serverId);
    const Clock::time_point until = Clock::now() + kFlood;
    // The reader works on this thread; the peers that flood on threads of their own.
    std::mutex timesMutex;
    onThreads(flooders + 1, [&](int peer) {
        if (peer < flooders) {
            flood(peer, until);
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
    counts();
    goals.atMost("server's memory above idle during the flood", highest - idle, kMemoryGoalMiB, "MiB");
    goals.atMost("\"GETLOCS\" of another desk meanwhile, 95th percentile", percentile(flooded, 95),
                 kReadGoalMs);
    Goals::note("  its median", percentile(flooded, 50));
    Goals::note("  the number of them", double(flooded.size()), "");
    Goals::note("server's memory above idle 2 s after the flood", after - idle, "MiB");
    if (reader.send("GETLOCS").status != Status::Ok)
        server::fail("the desk was not answered after the flood");
}

/// Keeps `kFramesAnAddress` peers from `from` connected until `until`, each sending all but the last bytes
/// of a frame as large as the largest request, before its greeting or greeted; one that is closed is
/// opened again.
void holdLargeFrames(const ServedLargeLibrary& served, const QHostAddress& from, Clock::time_point until,
                     std::atomic<long long>& sent) {
    const QByteArray almost =
        StalledDesk::frame(StalledDesk::kBinary, QByteArray(wire::kMostRequestBytes - 64, 'F')).chopped(16);
    std::vector<std::unique_ptr<StalledDesk>> peers(kFramesAnAddress);
    for (int round = 0; Clock::now() < until; ++round) {
        for (std::size_t n = 0; n < peers.size() && Clock::now() < until; ++n) {
            if (peers[n] && peers[n]->connected())
                continue;
            peers[n] = std::make_unique<StalledDesk>(served.server.url(), QByteArray(), from);
            if (!peers[n]->handshaken())
                continue;
            if ((n + round) % 2 == 1) {
                peers[n]->send(wire::Hello{.desk = server::newDeskId()});
                if (!peers[n]->next())
                    continue;
            }
            peers[n]->sendBytes(almost);
            ++sent;
        }
        RawDesk::waitUntil([] { return false; }, std::chrono::milliseconds(5));
    }
}

} // namespace

void measurePingFlood(Goals& goals) {
    std::printf("-- a ping flood\n");
    const ServedLargeLibrary served;
    Flood counted;
    measureFlood(
        goals, served, 2,
        [&](int flooder, Clock::time_point until) { flood(served, flooder == 1, until, counted); },
        [&] {
            Goals::note("pings written by the flooding peers in 8 s", double(counted.pings), "");
            Goals::note("connections of the flooding peers", counted.connections, "");
        });
}

void measureLargeFrames(Goals& goals) {
    std::printf("-- frames as large as the largest request that never end, from peers that never sign on\n");
    const ServedLargeLibrary served;
    std::atomic<long long> sent = 0;
    measureFlood(
        goals, served, kFrameAddresses,
        [&](int flooder, Clock::time_point until) {
            holdLargeFrames(served, QHostAddress(QStringLiteral("127.0.%1.1").arg(30 + flooder)), until,
                            sent);
        },
        [&] { Goals::note("frames begun, 45 at a time from each of 10 addresses", double(sent), ""); });
}
