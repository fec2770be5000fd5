#pragma once

#include "clientlib/ProblemLabel.h"
#include "platform/Forms.h"

class Reply;

/// A dialog that asks for passwords under a banner. OK hands them to `submit`; the line above the
/// buttons says what kept the server from taking them.
class PasswordDialog : public Dialog {
protected:
    PasswordDialog(const QString& name, const QString& title, int helpContext);

    /// The banner, the fields, the line of problems, and OK and Cancel.
    void layOut(const LayoutItem& banner, const LayoutItem& fields);

    /// Checks what was typed and sends it; ends with `accept` when the server takes it.
    virtual void submit() = 0;
    /// Whether the server took the passwords. Where it did not, the operator reads why and types over
    /// `field`: `refusal` for a wrong password, else the server's failure, or `problem` where the road
    /// to the server failed.
    bool taken(const Reply& reply, const QString& refusal, TextEdit& field, const QString& problem);

    ProblemLabel& lblProblem = control("lblProblem");
    Button& cmdOK = control("cmdOK", "OK");
    Button& cmdCancel = control("cmdCancel", "Cancel");
};
