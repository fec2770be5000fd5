#include "clientlib/LoginDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/PasswordDialog.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Boxes.h"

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

    SessionContext& m_session;
    ServerRequest& m_request;

    TextEdit& txtLogin = control("txtLogin");
    TextEdit& txtPassword = control("txtPassword", EditOptions{.password = true});
};

} // namespace

bool LoginDialog::Show(SessionContext& session, ServerRequest& request) {
    return frmLogin(session, request).showModal();
}
