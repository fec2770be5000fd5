#include "clientlib/ConnectWindow.h"

#include "clientlib/Banner.h"
#include "clientlib/SessionContext.h"
#include "platform/Application.h"
#include "platform/Boxes.h"
#include "platform/Form.h"

#include <QElapsedTimer>
#include <QWindow>

namespace {

constexpr int kMostWaitMs = 1000;
constexpr int kStepMs = 20;

class frmConnect : public Dialog {
public:
    frmConnect(const QString& title, const QString& line) : Dialog("frmConnect", title) {
        setWindowFlags(Qt::SplashScreen);
        setTitleButtons({});
        Column{banner(kProductIcon, title, line)}.margins(28).attachTo(this);
    }
};

} // namespace

ConnectWindow::ConnectWindow() = default;

ConnectWindow::~ConnectWindow() {
    Close();
}

void ConnectWindow::Show(const SessionContext& session) {
    m_title = session.title();
    showLine("Connecting to the library...");
}

void ConnectWindow::connectingTo(const QString& where) {
    if (m_window && !where.isEmpty())
        showLine(QStringLiteral("Connecting to the library server at %1...").arg(where));
}

void ConnectWindow::showLine(const QString& line) {
    m_window = std::make_unique<frmConnect>(m_title, line);
    m_window->showModeless();
    // A server far away keeps the program from its events while it connects, so the window must be on
    // the screen before that begins; the window system may take a moment to show it.
    QElapsedTimer waited;
    waited.start();
    while (m_window->windowHandle() && !m_window->windowHandle()->isExposed() &&
           waited.elapsed() < kMostWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kStepMs);
    m_window->repaint();
    drawShownWindows();
}

void ConnectWindow::Close() {
    m_window.reset();
}

void ConnectWindow::showFailure(const QString& reason) {
    Close();
    showCritical("Cannot connect to the library.\n\n" + reason);
}
