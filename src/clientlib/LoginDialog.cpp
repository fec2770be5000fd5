#include "clientlib/LoginDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/OpeningTransport.h"
#include "clientlib/PasswordDialog.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Boxes.h"

#include <QApplication>

namespace {

class frmLogin : public PasswordDialog {
public:
    frmLogin(SessionContext& session, ServerRequest& request)
        : PasswordDialog("frmLogin", "Login", kLogInHelp), m_session(session), m_request(request) {
        layOut(banner(kProductIcon, session.title(), "Log in with your operator id and password."),
               Fields{{"Operator &Id:", txtLogin}, {"&Password:", txtPassword}});
    }

private:
    void submit() override {
        if (txtLogin.isBlank())
            return lblProblem.report("Enter your operator id.", txtLogin);
        // Enter after the id leads on to the password.
        if (txtPassword.text().isEmpty())
            return lblProblem.report(txtLogin.hasFocus() ? "" : "Enter your password.", txtPassword);

        // Where the library is still being checked, or the server reached, the sign-on waits for it.
        const OpeningSign sign([this](const QString& waitingFor) { showWaiting(waitingFor); });
        const Reply reply = m_request.exchange(
            "LOGIN", {{"OI", txtLogin.trimmed()}, {"PW", PasswordEncoder::Encode(txtPassword.trimmed())}});
        txtPassword.clear();
        if (!taken(reply, "The operator id or the password is wrong.", txtPassword, m_request.lastProblem()))
            return;
        m_session.signOn(reply.fields.text("OI"));
        // Such as a library that can only be read: said once, before the day's work begins.
        if (const QString note = reply.fields.text("LIBMSG"); !note.isEmpty())
            showWarning(note);
        accept();
    }

    /// The hourglass, and a line that says what the dialog waits for, until `waitingFor` is empty.
    void showWaiting(const QString& waitingFor) {
        const bool waits = !waitingFor.isEmpty();
        if (waits == m_showsWait)
            return;
        m_showsWait = waits;
        lblProblem.tell(waitingFor);
        if (waits)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

    SessionContext& m_session;
    ServerRequest& m_request;

    TextEdit& txtLogin = control("txtLogin");
    TextEdit& txtPassword = control("txtPassword", EditOptions{.password = true});
    bool m_showsWait = false;
};

} // namespace

bool LoginDialog::Show(SessionContext& session, ServerRequest& request) {
    return frmLogin(session, request).showModal();
}
