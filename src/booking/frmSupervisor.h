#pragma once

#include "booking/Violation.h"
#include "platform/Forms.h"

/// Lets an operator who holds a privilege sign one override. `showModal` answers whether one did.
class frmSupervisor : public Dialog {
public:
    explicit frmSupervisor(OverridePrivilege privilege);

private:
    void sign();

    OverridePrivilege m_privilege;
    int m_failures = 0;
    TextEdit& txtLogin = control("txtLogin", EditOptions{.maxLength = 10});
    TextEdit& txtPassword = control("txtPassword", EditOptions{.maxLength = 99, .password = true});
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
