#include "clientlib/ChangePasswordDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/PasswordDialog.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"

namespace {

constexpr int kHelpContext = 1002;

class frmChangePassword : public PasswordDialog {
public:
    frmChangePassword(const SessionContext& session, ServerRequest& request, const QString& modules)
        : PasswordDialog("frmChangePassword", "Change Password", kHelpContext), m_request(request) {
        layOut(banner("dialog-password", session.OperatorId(), "Modules that take this password: " + modules),
               Fields{
                   {"&Present Password:", txtPresent},
                   {"&New Password:", txtNew},
                   {"&Confirm New Password:", txtConfirm},
               });
    }

private:
    // Blanks around a password never count, as in the log-in and in a supervisor's override.
    void submit() override {
        if (txtPresent.isBlank())
            return lblProblem.report("Enter your present password.", txtPresent);
        if (txtNew.isBlank())
            return lblProblem.report("Enter a new password.", txtNew);
        if (txtNew.trimmed() != txtConfirm.trimmed())
            return lblProblem.report("The new password and its confirmation differ.", txtConfirm);

        const Reply reply =
            m_request.exchange("CHGPW", {{"PW", PasswordEncoder::Encode(txtPresent.trimmed())},
                                         {"NPW", PasswordEncoder::Encode(txtNew.trimmed())}});
        if (taken(reply, "The present password is wrong.", txtPresent, m_request.lastProblem()))
            accept();
    }

    ServerRequest& m_request;

    TextEdit& txtPresent = control("txtPresent", EditOptions{.password = true});
    TextEdit& txtNew = control("txtNew", EditOptions{.password = true});
    TextEdit& txtConfirm = control("txtConfirm", EditOptions{.password = true});
};

} // namespace

void ChangePasswordDialog::Show(const SessionContext& session, ServerRequest& request,
                                const QString& modules) {
    if (frmChangePassword(session, request, modules).showModal())
        showInformation("Your password has been changed.");
}
