// Peers that never sign on, against the release `quorvel-library serve` on loopback: what they cost the
// server and the desks that work meanwhile.

#include "Hostile.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Goals goals;
    measurePingFlood(goals);
    return goals.exitCode();
}
