#include "booking/frmOverride.h"

#include "booking/BookingHelp.h"
#include "booking/DialogIcon.h"
#include "booking/frmSupervisor.h"

OverrideDialog::OverrideDialog(const QString& name, const QString& title, OverridePrivilege privilege)
    : Dialog(name, title) {
    setTitleButtons({});
    // The requester's field is read-only once it asks, and the next scan must not answer it unread.
    setAsksQuestion(true);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpOverrides);
    cmdOverride.setHidden(!mayOverride(privilege));
    cmdSupervisor.setHidden(mayOverride(privilege));
    cmdOverride.onClick(this, &Form::accept);
    cmdSupervisor.onClick([this, privilege] {
        if (frmSupervisor(privilege).showModal())
            accept();
    });
    // The Enter that ends a barcode, scanned before the operator has looked up, must override nothing.
    cmdCancel.setFocus();
}

frmOverride::frmOverride(const Violation& violation)
    : OverrideDialog("frmOverride", "Override", privilegeToOverride(violation)) {
    lblMessage.setText(violationText(violation));
    lblMessage.setMinimumWidth(fromTwips(5400));
    Column{Row{dialogIcon("dialog-warning"), Grow(lblMessage)},
           Buttons{cmdOverride, cmdSupervisor, cmdCancel}}
        .attachTo(this);
}

bool askOverride(const Violation& violation) {
    return frmOverride(violation).showModal();
}
