#include "clientlib/ChangePasswordDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ProblemLabel.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Forms.h"

namespace {

constexpr int kHelpContext = 1002;

class frmChangePassword : public Dialog {
public:
    frmChangePassword(const SessionContext& session, ServerRequest& request, const QString& modules)
        : Dialog("frmChangePassword", "Change Password"), m_request(request) {
        Column{
            banner("dialog-password", session.OperatorId(), "Modules that take this password: " + modules),
            Space(),
            Fields{
                {"&Present Password:", txtPresent},
                {"&New Password:", txtNew},
                {"&Confirm New Password:", txtConfirm},
            },
            lblProblem,
            Buttons{cmdOK, cmdCancel},
        }
            .attachTo(this);
        setDefaultButton(cmdOK);
        setCancelButton(cmdCancel);
        setHelpContext(*this, kHelpContext);
        cmdOK.onClick(this, &frmChangePassword::change);
    }

private:
    // Blanks around a password never count, as in the log-in and in a supervisor's override.
    void change() {
        if (txtPresent.isBlank())
            return lblProblem.report("Enter your present password.", txtPresent);
        if (txtNew.isBlank())
            return lblProblem.report("Enter a new password.", txtNew);
        if (txtNew.trimmed() != txtConfirm.trimmed())
            return lblProblem.report("The new password and its confirmation differ.", txtConfirm);

        const Reply reply =
            m_request.exchange("CHGPW", {{"PW", PasswordEncoder::Encode(txtPresent.trimmed())},
                                         {"NPW", PasswordEncoder::Encode(txtNew.trimmed())}});
        if (reply.status == Status::NothingFound)
            return lblProblem.report("The present password is wrong.", txtPresent);
        if (!reply.ok())
            return lblProblem.report(serverFailureText(reply.status), txtPresent);
        accept();
    }

    ServerRequest& m_request;

    TextEdit& txtPresent = control("txtPresent", EditOptions{.password = true});
    TextEdit& txtNew = control("txtNew", EditOptions{.password = true});
    TextEdit& txtConfirm = control("txtConfirm", EditOptions{.password = true});
    ProblemLabel& lblProblem = control("lblProblem");
    Button& cmdOK = control("cmdOK", "OK");
    Button& cmdCancel = control("cmdCancel", "Cancel");
};

} // namespace

void ChangePasswordDialog::Show(const SessionContext& session, ServerRequest& request,
                                const QString& modules) {
    if (frmChangePassword(session, request, modules).showModal())
        showInformation("Your password has been changed.");
}
