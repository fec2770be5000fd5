#include "clientlib/SignOnAgainDialog.h"
#include "common/Startup.h"
#include "connection/WorkstationTransport.h"
#include "core/Preferences.h"
#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ServerWait.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(kMediaSettings, kMediaProgram.info.title);
    logWarnings();
    gRequest.setTransport(
        openedWhileStarting(workstationTransport(writeLog, &SignOnAgainDialog::Show, &waitForServer)));
    beforeProgramEnds([] { gRequest.setTransport(nullptr); });
    wireMedia();

    std::optional<frmMain> window;
    if (!SubMain(QApplication::arguments().sliced(1), [&] { window.emplace(); }))
        return EXIT_FAILURE;
    return QApplication::exec();
}
