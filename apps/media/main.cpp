#include "common/Startup.h"
#include "core/Preferences.h"
#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(kMediaSettings, kMediaProgram.info.title);
    logWarnings();
    gRequest.setTransport(std::make_shared<server::EmbeddedTransport>(server::libraryPath(), writeLog));
    beforeProgramEnds([] { gRequest.setTransport(nullptr); });
    WireMedia();

    std::optional<frmMain> window;
    if (!SubMain(QApplication::arguments().sliced(1), [&] { window.emplace(); }))
        return EXIT_FAILURE;
    return QApplication::exec();
}
