// Peers that never sign on or mean harm, against the release `quorvel-library serve` on loopback: what
// they cost the server and the desks that work meanwhile, each section in a file of its own.

#include "Hostile.h"

#include <QCoreApplication>

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Goals goals;
    measureStages(goals);
    measureHalfOpenAddress(goals);
    measureGreetingChurn(goals);
    measurePingFlood(goals);
    measureLargeFrames(goals);
    measureWrongSignOns(goals);
    return goals.exitCode();
}
