#include "clientlib/SignOnAgainDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/LoginDialog.h"
#include "clientlib/PasswordDialog.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "platform/Application.h"

namespace {

class frmSignOnAgain : public PasswordDialog {
public:
    frmSignOnAgain(const QString& operatorId, const RemoteTransport::SignOn& signOn)
        : PasswordDialog("frmSignOnAgain", "Login", kLogInHelp), m_signOn(signOn) {
        txtLogin.setText(operatorId);
        layOut(banner(kProductIcon, applicationTitle(),
                      "The library server has restarted. Enter your password to go on where you were."),
               Fields{{"Operator &Id:", txtLogin}, {"&Password:", txtPassword}});
        txtPassword.setFocus();
    }

private:
    void submit() override {
        if (txtPassword.text().isEmpty())
            return lblProblem.report("Enter your password.", txtPassword);
        const Reply reply = m_signOn(PasswordEncoder::Encode(txtPassword.trimmed()));
        txtPassword.clear();
        // Why this sign-on failed, not why the request that came before it did.
        if (taken(reply, "The password is wrong.", txtPassword, gRequest.roadProblem()))
            accept();
    }

    const RemoteTransport::SignOn& m_signOn;

    TextEdit& txtLogin = control("txtLogin", EditOptions{.readOnly = true});
    TextEdit& txtPassword = control("txtPassword", EditOptions{.password = true});
};

} // namespace

bool SignOnAgainDialog::Show(const QString& operatorId, const RemoteTransport::SignOn& signOn) {
    return frmSignOnAgain(operatorId, signOn).showModal();
}
