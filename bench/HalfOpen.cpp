// A desk that signs on from one address while another address holds many connections that never sign
// on, each stopped at some stage before its greeting, against the same sign-on on an idle server. The
// server may open as few files as it did in the trial that showed one address keeping every desk out.

#include "Hostile.h"
#include "LargeLibrary.h"
#include "protocol/Password.h"
#include "server/service/Certificate.h"
#include "server/signon/Passwords.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StalledDesk.h"
#include "support/wire/StoppedPeer.h"

#include <QTemporaryDir>

namespace {

using Stage = StoppedPeer::Stage;

constexpr int kHalfOpen = 350;
constexpr int kFiles = 300;
constexpr double kSignOnGoalMs = 3000;
constexpr double kAgainstIdleGoal = 1.5;
} // namespace

void measureHalfOpenAddress(Goals& goals) {
    LargeLibrary library;
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    // A password that costs what a real library's costs to check, a tenth of a second or so.
    const QString hash = server::hashPassword(encodePassword("sample"));
    library.db().write([&] { library.db().run("UPDATE operator SET password_hash = ?", hash); });
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServeProcess server(ServeProcess::withFileLimit(SERVER_PROGRAM, folder.path(), kFiles),
                        {"--certificate", made.certificateFile, "--key", made.keyFile});
    const QHostAddress desk("127.0.0.2");
    const std::optional<double> idle = StalledDesk::signOnTime(server.url(), desk, deskId);
    if (!idle) { // without its idle time the comparison below would pass for nothing
        goals.atMost("a sign-on from another address, idle (it failed)", 1e9, kSignOnGoalMs);
        return;
    }
    Goals::note("a sign-on from another address, idle (median)", *idle);

    const Stage stages[] = {Stage::Tcp, Stage::Tls, Stage::HalfUpgrade, Stage::Upgraded};
    std::vector<std::unique_ptr<StoppedPeer>> halfOpen;
    for (int n = 0; n < kHalfOpen; ++n)
        halfOpen.push_back(
            std::make_unique<StoppedPeer>(server.url(), stages[n % 4], QHostAddress("127.0.0.1")));
    RawDesk::waitUntil(
        [&] {
            return std::ranges::all_of(halfOpen,
                                       [](const auto& peer) { return peer->reached() || peer->closed(); });
        },
        std::chrono::seconds(5));
    const auto open = std::ranges::count_if(halfOpen, [](const auto& peer) { return !peer->closed(); });
    Goals::note("of them, held open by the server", double(open), "");

    const double meanwhile = StalledDesk::signOnTime(server.url(), desk, deskId).value_or(1e9);
    goals.atMost("a sign-on beside one address's 350 half-open connections", meanwhile, kSignOnGoalMs);
    goals.atMost("the same against idle", meanwhile / *idle, kAgainstIdleGoal, "x");
    server.log();
}
