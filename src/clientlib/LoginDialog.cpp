#include "clientlib/LoginDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ProblemLabel.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Forms.h"

namespace {

class frmLogin : public Dialog {
public:
    frmLogin(SessionContext& session, ServerRequest& request)
        : Dialog("frmLogin", "Login"), m_session(session), m_request(request) {
        Column{
            banner(kProductIcon, session.title(), "Log in with your operator id and password."),
            Space(),
            Fields{{"Operator &Id:", txtLogin}, {"&Password:", txtPassword}},
            lblProblem,
            Buttons{cmdOK, cmdCancel},
        }
            .attachTo(this);
        setDefaultButton(cmdOK);
        setCancelButton(cmdCancel);
        setHelpContext(*this, kLogInHelp);
        cmdOK.onClick(this, &frmLogin::signOn);
    }

private:
    void signOn() {
        if (txtLogin.isBlank())
            return lblProblem.report("Enter your operator id.", txtLogin);
        // Enter after the id leads on to the password.
        if (txtPassword.text().isEmpty())
            return lblProblem.report(txtLogin.hasFocus() ? "" : "Enter your password.", txtPassword);

        const Reply reply = m_request.exchange(
            "LOGIN", {{"OI", txtLogin.trimmed()}, {"PW", PasswordEncoder::Encode(txtPassword.trimmed())}});
        txtPassword.clear();
        if (reply.status == Status::NothingFound)
            return lblProblem.report("The operator id or the password is wrong.", txtPassword);
        if (!reply.ok())
            return lblProblem.report(serverFailureText(reply.status), txtPassword);

        m_session.signOn(reply.fields.text("OI"));
        accept();
    }

    SessionContext& m_session;
    ServerRequest& m_request;

    TextEdit& txtLogin = control("txtLogin");
    TextEdit& txtPassword = control("txtPassword", EditOptions{.password = true});
    ProblemLabel& lblProblem = control("lblProblem");
    Button& cmdOK = control("cmdOK", "OK");
    Button& cmdCancel = control("cmdCancel", "Cancel");
};

} // namespace

bool LoginDialog::Show(SessionContext& session, ServerRequest& request) {
    return frmLogin(session, request).showModal();
}
