#pragma once

#include "booking/Violation.h"
#include "platform/Forms.h"

/// A dialog that the operator, or else a supervisor, answers with an override. `showModal` tells whether
/// one of them did.
class OverrideDialog : public Dialog {
protected:
    OverrideDialog(const QString& name, const QString& title, OverridePrivilege privilege);

    // One of the first two is shown.
    Button& cmdOverride = control("cmdOverride", "&Override");
    Button& cmdSupervisor = control("cmdSupervisor", "&Supervisor...");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};

/// States one violation of the policy.
class frmOverride : public OverrideDialog {
public:
    explicit frmOverride(const Violation& violation);

private:
    Paragraph& lblMessage = control("lblMessage");
};

/// True when the violation is overridden.
bool askOverride(const Violation& violation);
