// A signed-on desk saves while 2,000 connections that never greet are opened
// again as they close, beside the same work on a quiet server: from many addresses, each within its
// bound before sign-on, and all from one address, most of whose connections are closed as they come.

#include "BusyDesk.h"
#include "Hostile.h"
#include "protocol/BookingCodes.h"
#include "protocol/ServerTime.h"
#include "server/service/Certificate.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StoppedPeer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kChurning = 2000;
/// Long enough for the connections to close at their time and be opened again, more than once.
constexpr std::chrono::seconds kChurningFor{25};
constexpr std::chrono::seconds kQuiet{10};
constexpr std::chrono::milliseconds kSavePause{20};
constexpr double kAgainstQuietGoal = 3;
/// The addresses of the many, each with fewer than the server's bound before sign-on.
constexpr int kAddresses = 25;

/// What the desk measured of its saves.
struct Saves {
    std::vector<double> times;
    int refused = 0;
    int next = 0; ///< the save after the last
};

/// A busy desk's saves, one every `kSavePause`, for so long; save `first` and those after it book each a
/// loose piece for an hour of a day of their own, so that none meets another.
Saves savesFor(RawDesk& desk, int deskId, int first, std::chrono::seconds duration) {
    Saves saves{.next = first};
    const auto until = std::chrono::steady_clock::now() + duration;
    for (; std::chrono::steady_clock::now() < until; ++saves.next) {
        const int n = saves.next;
        const QDate day = QDate(2025, 4, 1).addDays(n / LargeLibrary::kLoosePieces.count);
        const double ms = medianMs(
            [&] {
                const Reply reply =
                    desk.send("NEWBK", {{"BTID", BookingType::Pickup},
                                        {"LOC", deskId},
                                        {"ADBK", true},
                                        {"EID", LargeLibrary::kLoosePieces.at(n)},
                                        {"STIME", toServerText(wallClock(day, QTime(9, 0)))},
                                        {"ETIME", toServerText(wallClock(day, QTime(10, 0)))}});
                saves.refused += isSuccess(reply.status) ? 0 : 1;
            },
            {}, 1);
        saves.times.push_back(ms);
        RawDesk::waitUntil([] { return false; }, kSavePause);
    }
    return saves;
}

/// What the server logged about the desk, and of its own, since its log was last read, for a save of the
/// desk's that had no answer: whether the server closed the desk, and why, or answered late.
void sayWhyUnanswered(ServeProcess& server, RawDesk& desk, const std::exception& error) {
    const bool open = desk.socket.state() == QAbstractSocket::ConnectedState;
    std::printf("%s while the connections churned; the desk's connection is %s (%d, \"%s\")\n", error.what(),
                open ? "open" : "closed", int(desk.socket.closeCode()),
                qPrintable(desk.socket.closeReason()));
    if (open) {
        QElapsedTimer waited;
        waited.start();
        const bool came = desk.next(std::chrono::seconds(30)).has_value();
        std::printf("  %s %.1f s more\n", came ? "a frame came after" : "nothing came in",
                    double(waited.elapsed()) / 1000);
    }
    const QString peer = QStringLiteral("127.0.0.1:%1 ").arg(desk.socket.localPort());
    const QString label = QStringLiteral("desk %1:").arg(QString::fromLatin1(desk.desk.left(3).toHex()));
    for (const QString& line : server.log().split('\n'))
        if (line.contains(peer) || line.contains(label) || line.contains("the service"))
            std::printf("  server: %s\n", qPrintable(line));
    std::fflush(stdout);
}

/// The desk's saves beside each churn on a server started with `arguments`, from save `next` on;
/// answers the save after its last.
int churnBeside(Goals& goals, const QStringList& arguments, const QList<QSslCertificate>& trusted, int deskId,
                int next);

} // namespace

void measureGreetingChurn(Goals& goals) {
    LargeLibrary library;
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    const QList<QSslCertificate> trusted = QSslCertificate::fromPath(made.certificateFile);
    int next = 0;
    // Plain on loopback, and with TLS, whose handshakes take the server's time.
    for (const bool tls : {false, true})
        next = churnBeside(goals,
                           tls ? QStringList{"--certificate", made.certificateFile, "--key", made.keyFile}
                               : QStringList{"--plain"},
                           trusted, deskId, next);
}

namespace {

int churnBeside(Goals& goals, const QStringList& arguments, const QList<QSslCertificate>& trusted, int deskId,
                int next) {
    ServeProcess server(SERVER_PROGRAM, arguments);
    const char* road = arguments.contains("--plain") ? "plain" : "TLS";
    RawDesk desk(server.url(), trusted);
    if (!desk.hello())
        server::fail("the server did not welcome the desk");
    desk.signOn("admin", deskId);

    // The first saves of a new server warm the file's pages; then quiet saves before and after the
    // churns.
    next = savesFor(desk, deskId, next, std::chrono::seconds(8)).next;
    const auto quietly = [&] {
        const Saves quiet = savesFor(desk, deskId, next, kQuiet);
        next = quiet.next;
        Goals::note("saves refused on a quiet server", quiet.refused, "");
        return percentile(quiet.times, 95);
    };
    const double quietBefore = quietly();
    Goals::note(QStringLiteral("%1: a save on a quiet server, 95th percentile, before")
                    .arg(road)
                    .toUtf8()
                    .constData(),
                quietBefore);
    std::vector<std::pair<QString, double>> churned;
    for (const int addresses : {kAddresses, 1}) {
        const QString what = addresses == 1
                                 ? QStringLiteral("%1, 2,000 from one address").arg(road)
                                 : QStringLiteral("%1, 2,000 from %2 addresses").arg(road).arg(addresses);
        Saves during;
        int opened = 0;
        {
            const Churn churn(server.url(), kChurning, addresses);
            RawDesk::waitUntil([] { return false; }, std::chrono::seconds(1));
            try {
                during = savesFor(desk, deskId, next, kChurningFor);
            } catch (const std::exception& error) {
                sayWhyUnanswered(server, desk, error);
                throw;
            }
            opened = churn.opened();
        }
        next = during.next;
        server.log();
        Goals::note(QStringLiteral("%1: opened again while the desk saved").arg(what).toUtf8().constData(),
                    double(opened), "");
        const double save = percentile(during.times, 95);
        Goals::note(QStringLiteral("%1: a save, 95th percentile").arg(what).toUtf8().constData(), save);
        Goals::note(QStringLiteral("%1: saves refused").arg(what).toUtf8().constData(), during.refused, "");
        churned.emplace_back(what, save);
        RawDesk::waitUntil([] { return false; }, std::chrono::seconds(1));
    }
    const double quietAfter = quietly();
    Goals::note(
        QStringLiteral("%1: a save on a quiet server, 95th percentile, after").arg(road).toUtf8().constData(),
        quietAfter);
    // The quieter of the two, so that a busy moment of the computer flatters no figure.
    const double quiet = std::min(quietBefore, quietAfter);
    for (const auto& [what, save] : churned)
        goals.atMost(QStringLiteral("%1: a save against quiet").arg(what).toUtf8().constData(), save / quiet,
                     kAgainstQuietGoal, "x");
    return next;
}

} // namespace
