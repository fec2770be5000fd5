#include "RunningMedia.h"

#include "clientlib/ServerRequest.h"
#include "common/Startup.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

namespace {

constexpr QSize kWindowSize(1280, 720);

/// Off the screen, Qt remarks of every window that it cannot be raised.
void printWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith(u"This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void logIn(const QString& libraryPath) {
    const auto transport = std::make_shared<server::EmbeddedTransport>(libraryPath);
    if (const auto problem = transport->open())
        server::fail(*problem);
    gRequest.setTransport(transport);
    if (gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}}) != Status::Ok)
        server::fail("the sample's administrator cannot log in");
    gSession.signOn("admin");
    loadOperatorLocations();
    enterLocation(Location(*std::ranges::find(gOperatorLocations, "Media Center", &Location::name)));
}

} // namespace

RunningMedia::RunningMedia(int& argc, char** argv) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(m_settings.path()));
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    m_application.emplace(argc, argv);
    qInstallMessageHandler(printWarning);
    setUpApplication(kMediaSettings, kMediaProgram.info.title);
    gSession.Initialize(kMediaProgram.info, {});
    wireMedia();

    m_window.emplace();
    ApplyPreferences();
    m_window->showModeless();
    m_window->resize(kWindowSize);
    logIn(m_library.path());
    m_window->operatorLoggedIn();
    paint(*m_window);
}

RunningMedia::~RunningMedia() {
    Form::deleteCreated();
    gRequest.setTransport({});
}

void paint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}
