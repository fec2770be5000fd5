#include "clientlib/ConnectWindow.h"

#include "clientlib/Banner.h"
#include "clientlib/SessionContext.h"
#include "platform/Application.h"
#include "platform/Boxes.h"
#include "platform/Form.h"

namespace {

class frmConnect : public Dialog {
public:
    explicit frmConnect(const QString& title) : Dialog("frmConnect", title) {
        setWindowFlags(Qt::SplashScreen);
        setTitleButtons({});
        Column{banner(kProductIcon, title, "Connecting to the library...")}.margins(28).attachTo(this);
    }
};

} // namespace

ConnectWindow::ConnectWindow() = default;

ConnectWindow::~ConnectWindow() {
    Close();
}

void ConnectWindow::Show(const SessionContext& session) {
    m_window = std::make_unique<frmConnect>(session.title());
    m_window->showModeless();
    drawShownWindows();
}

void ConnectWindow::Close() {
    m_window.reset();
}

void ConnectWindow::showFailure(const QString& reason) {
    Close();
    showCritical("Cannot connect to the library.\n\n" + reason);
}
