// Peers that mean harm against the real `quorvel-library serve` on loopback, and what a desk that
// means none waits meanwhile.

#include "Hostile.h"

#include <QCoreApplication>

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Goals goals;
    measureWrongSignOns(goals);
    return goals.exitCode();
}
