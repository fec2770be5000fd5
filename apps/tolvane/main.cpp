#include "admin/shell/Main.h"

#include "admin/shell/Prefs.h"
#include "clientlib/SignOnAgainDialog.h"
#include "common/Startup.h"
#include "connection/WorkstationTransport.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ServerWait.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(admin::kApplicationName, kTolvaneProgram.info.title);
    logWarnings();
    gRequest.setTransport(
        openedWhileStarting(workstationTransport(writeLog, &SignOnAgainDialog::Show, &waitForServer)));
    beforeProgramEnds([] { gRequest.setTransport(nullptr); });

    if (!admin::Main(QApplication::arguments().sliced(1)))
        return EXIT_FAILURE;
    return QApplication::exec();
}
