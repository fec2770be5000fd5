// How long the server takes to close a connection that stops on its way to a greeting, at each stage:
// one time of 10 s from the accept, whatever the stage.

#include "Hostile.h"
#include "LargeLibrary.h"
#include "server/service/Certificate.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StoppedPeer.h"

#include <QTemporaryDir>

namespace {

using Stage = StoppedPeer::Stage;

/// The service's time to greet, and the margin within which it closes a connection after it.
constexpr double kGreetSeconds = 10;
constexpr double kMarginSeconds = 0.5;
/// Peers of each stage, each stage from an address of its own.
constexpr int kPeersAStage = 20;

struct Row {
    const char* what;
    bool tls;
    Stage stage;
};

} // namespace

void measureStages(Goals& goals) {
    const LargeLibrary library;
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    const Row rows[] = {
        {"TCP, nothing sent, to a plain server", false, Stage::Tcp},
        {"half an upgrade, plain", false, Stage::HalfUpgrade},
        {"upgraded, no greeting, plain", false, Stage::Upgraded},
        {"TCP, TLS not begun", true, Stage::Tcp},
        {"TLS through, nothing sent", true, Stage::Tls},
        {"TLS, half an upgrade", true, Stage::HalfUpgrade},
        {"TLS, upgraded, no greeting", true, Stage::Upgraded},
    };
    for (const bool tls : {false, true}) {
        ServeProcess server(SERVER_PROGRAM,
                            tls ? QStringList{"--certificate", made.certificateFile, "--key", made.keyFile}
                                : QStringList{"--plain"});
        std::vector<std::pair<const Row*, std::vector<std::unique_ptr<StoppedPeer>>>> peers;
        int address = 0;
        for (const Row& row : rows) {
            if (row.tls != tls)
                continue;
            ++address;
            auto& each = peers.emplace_back(&row, std::vector<std::unique_ptr<StoppedPeer>>{}).second;
            for (int n = 0; n < kPeersAStage; ++n)
                each.push_back(std::make_unique<StoppedPeer>(
                    server.url(), row.stage, QHostAddress(QStringLiteral("127.0.3.%1").arg(address))));
        }
        const auto allClosed = [&] {
            return std::ranges::all_of(peers, [](const auto& row) {
                return std::ranges::all_of(row.second, [](const auto& peer) { return peer->closed(); });
            });
        };
        RawDesk::waitUntil(allClosed, std::chrono::seconds(20));
        for (const auto& [row, each] : peers) {
            double earliest = 1e9, latest = 0;
            int unreached = 0;
            for (const auto& peer : each) {
                unreached += peer->reached() ? 0 : 1;
                const double seconds =
                    peer->closedAfter() ? double(peer->closedAfter()->count()) / 1000 : 1e9;
                earliest = std::min(earliest, seconds);
                latest = std::max(latest, seconds);
            }
            // A peer that never reached its stage, or closed before the deadline, measures nothing.
            goals.atMost(
                QStringLiteral("%1: peers that did not reach it").arg(row->what).toUtf8().constData(),
                unreached, 0, "");
            goals.atMost(QStringLiteral("%1: the earliest closed before the deadline by")
                             .arg(row->what)
                             .toUtf8()
                             .constData(),
                         std::max(0.0, kGreetSeconds - earliest), kMarginSeconds, "s");
            goals.atMost(QStringLiteral("%1: the latest closed after").arg(row->what).toUtf8().constData(),
                         latest, kGreetSeconds + kMarginSeconds, "s");
        }
        const QString log = server.log();
        Goals::note(tls ? "lines of the log about them, with TLS" : "lines of the log about them, plain",
                    double(log.count("had not greeted")), "");
    }
}
