// Peers that never sign on, against the release `quorvel-library serve` on loopback: each section in a
// file of its own.

#include "Hostile.h"

#include <QCoreApplication>

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Goals goals;
    measureStages(goals);
    measureHalfOpenAddress(goals);
    measureGreetingChurn(goals);
    return goals.exitCode();
}
