// Twenty addresses that each send ten wrong sign-ons at once, and a desk's right sign-on from another
// address meanwhile: from one that has signed on before, while the first guesses are checked, and from
// one never seen, once they have been refused. Each is held against the same sign-on with nothing else
// under way, just before and after, since a busy computer slows them all alike.

#include "Hostile.h"
#include "protocol/Password.h"
#include "server/frame/Dispatcher.h"
#include "server/sample/Sample.h"
#include "server/service/Certificate.h"
#include "support/wire/RawDesk.h"
#include "support/wire/ServeProcess.h"
#include "support/wire/StalledDesk.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

constexpr int kAddresses = 20;
constexpr int kGuessesEach = 10;
constexpr int kTrials = 7;
constexpr double kGoal = 1.5;

const QString kPassword = QStringLiteral("sample");

/// A desk from `from` that has greeted the server.
std::unique_ptr<StalledDesk> greeted(const QUrl& url, const QString& from) {
    auto desk = std::make_unique<StalledDesk>(url, QByteArray(), QHostAddress(from));
    desk->send(wire::Hello{.desk = server::newDeskId()});
    const auto welcome = desk->next();
    if (!welcome || !std::holds_alternative<wire::Welcome>(*welcome))
        server::fail("the server did not welcome a desk from " + from);
    return desk;
}

/// How long a right sign-on from the desk takes, in milliseconds.
double signOnTakes(StalledDesk& desk) {
    QElapsedTimer timer;
    timer.start();
    desk.send(wire::Request{.id = ++desk.lastId,
                            .code = "LOGIN",
                            .fields = {{"OI", "admin"}, {"PW", encodePassword(kPassword)}}});
    const auto answer = desk.next();
    const auto* reply = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
    if (!reply || reply->reply.status != Status::Ok)
        server::fail("a right sign-on was refused");
    return double(timer.nsecsElapsed()) / 1e6;
}

/// The loopback address of a trial's guessers, and after them of its stranger: each trial has
/// addresses that the server has not seen before.
QString addressOf(int trial, int number) {
    return QStringLiteral("127.0.0.%1").arg(2 + trial * (kAddresses + 1) + number);
}

void pause(std::chrono::milliseconds time) {
    RawDesk::waitUntil([] { return false; }, time);
}

double median(std::vector<double> figures) {
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

} // namespace

void measureWrongSignOns(Goals& goals) {
    // The sample library, with passwords that cost what a real library's cost to check.
    const QTemporaryDir folder;
    const QString library = folder.filePath("library.db");
    server::createSampleLibrary(library, SAMPLE_FOLDER, server::HashCost::Full);
    qputenv("QUORVEL_LIBRARY", QFile::encodeName(library));
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServeProcess served(SERVER_PROGRAM, {"--certificate", made.certificateFile, "--key", made.keyFile});

    auto known = greeted(served.url(), "127.0.0.1");
    std::vector<double> idle, knownRatios, newRatios;
    for (int trial = 0; trial < kTrials; ++trial) {
        const double before = signOnTakes(*known);
        std::vector<std::unique_ptr<StalledDesk>> guessers;
        for (int address = 0; address < kAddresses; ++address)
            for (int n = 0; n < kGuessesEach; ++n)
                guessers.push_back(greeted(served.url(), addressOf(trial, address)));
        auto stranger = greeted(served.url(), addressOf(trial, kAddresses));
        for (std::size_t n = 0; n < guessers.size(); ++n)
            guessers[n]->send(
                wire::Request{.id = ++guessers[n]->lastId,
                              .code = "LOGIN",
                              .fields = {{"OI", QStringLiteral("nobody%1-%2").arg(trial).arg(n)},
                                         {"PW", encodePassword("wrong")}}});
        pause(20ms);
        const double knownDuring = signOnTakes(*known);
        if (!guessers.front()->next())
            server::fail("a wrong sign-on had no answer");
        const double newDuring = signOnTakes(*stranger);
        // The guessers go; what they had under way ends before the sign-on after.
        guessers.clear();
        pause(500ms);
        idle.push_back((before + signOnTakes(*known)) / 2);
        knownRatios.push_back(knownDuring / idle.back());
        newRatios.push_back(newDuring / idle.back());
    }
    Goals::note("a right sign-on with nothing else under way, median", median(idle));
    goals.atMost("wrong sign-ons from 20 addresses: a right one from an address that signed on before, "
                 "times idle, median",
                 median(knownRatios), kGoal, "x");
    goals.atMost("wrong sign-ons from 20 addresses: a right one from an address never seen, times idle, "
                 "median",
                 median(newRatios), kGoal, "x");
}
