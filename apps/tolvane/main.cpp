#include "admin/shell/Main.h"

#include "admin/shell/Prefs.h"
#include "common/Startup.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(admin::kApplicationName, kTolvaneProgram.info.title);
    logWarnings();
    gRequest.setTransport(std::make_shared<server::EmbeddedTransport>(server::libraryPath(), writeLog));
    beforeProgramEnds([] { gRequest.setTransport(nullptr); });

    if (!admin::Main(QApplication::arguments().sliced(1)))
        return EXIT_FAILURE;
    return QApplication::exec();
}
