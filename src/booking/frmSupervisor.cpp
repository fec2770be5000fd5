#include "booking/frmSupervisor.h"

#include "booking/BookingHelp.h"
#include "booking/DialogIcon.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "common/FormWait.h"

namespace {

constexpr int kMostFailures = 3;

} // namespace

frmSupervisor::frmSupervisor(OverridePrivilege privilege)
    : Dialog("frmSupervisor", "Supervisor Override"), m_privilege(privilege) {
    setTitleButtons({});
    Column{
        Row{dialogIcon("dialog-password"), Fields{{"Operator Id:", txtLogin}, {"Password:", txtPassword}}},
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpOverrides);

    cmdOK.setEnabled(false);
    cmdOK.onClick(this, &frmSupervisor::sign);
    for (TextEdit* edit : {&txtLogin, &txtPassword}) {
        edit->onChange([this] { cmdOK.setEnabled(!txtLogin.isBlank() && !txtPassword.isBlank()); });
        edit->onGotFocus([edit] { edit->selectAll(); });
    }
}

void frmSupervisor::sign() {
    BeginWaitForm(this);
    // The reply that asked for the override may hold further reasons, and must stay the last one.
    const Reply reply = gRequest.exchange("OPOV", {{privilegeCode(m_privilege), true},
                                                   {"OI", txtLogin.trimmed()},
                                                   {"PW", PasswordEncoder::Encode(txtPassword.trimmed())}});
    EndWaitForm(this);
    if (reply.ok())
        return accept();

    showCritical(reply.status == Status::OverrideNotAuthorized ? "Operator not authorized to perform override"
                                                               : "Invalid Login -- Access Denied");
    if (++m_failures == kMostFailures)
        unload();
    else
        txtLogin.setFocus();
}
