#include "platform/Application.h"
#include "support/TestRun.h"
#include "support/WindowCheck.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdio>

namespace {

void printWhatMatters(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

/// The font library keeps its tables for as long as the process lives.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak checker asks for this name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scale of the developer's desktop would shrink the screen that the tests have.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qInstallMessageHandler(printWhatMatters);
    const QApplication application(argc, argv);
    setUpApplication("QuorvelTests", "Quorvel Tests");
    isolateEachTest();
    checkShownWindows();
    return RUN_ALL_TESTS();
}
