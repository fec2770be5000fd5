#include "clientlib/PasswordDialog.h"

#include "protocol/Reply.h"

PasswordDialog::PasswordDialog(const QString& name, const QString& title, int helpContext)
    : Dialog(name, title) {
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, helpContext);
    cmdOK.onClick([this] { submit(); });
}

void PasswordDialog::layOut(const LayoutItem& banner, const LayoutItem& fields) {
    Column{banner, Space(), fields, lblProblem, Buttons{cmdOK, cmdCancel}}.attachTo(this);
}

bool PasswordDialog::taken(const Reply& reply, const QString& refusal, TextEdit& field,
                           const QString& problem) {
    if (reply.status == Status::NothingFound)
        lblProblem.report(refusal, field);
    else if (const QString words = reply.fields.text("LIBMSG"); !reply.ok())
        lblProblem.report(words.isEmpty() ? serverFailureText(reply.status, problem) : words, field);
    return reply.ok();
}
