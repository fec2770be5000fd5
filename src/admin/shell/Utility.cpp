#include "admin/shell/Utility.h"

#include "admin/shell/ChildWindow.h"
#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "common/AlignLabels.h"
#include "common/FormWait.h"
#include "platform/Boxes.h"
#include "platform/Form.h"
#include "platform/WaitGate.h"

#include <QPointer>

namespace admin {

void BeginWaitMain() {
    beginWait();
}

void EndWaitMain() {
    endWait();
}

namespace {

/// The write that the last request left without an answer, should it prove done, is shown by every
/// loaded child window, and taken by the one that sent it.
void followLostWrite(const Form& sender) {
    gRequest.whenSettled(
        gRequest.lastUnanswered(), [sender = QPointer<const Form>(&sender)](const Settlement& write) {
            if (write.outcome != Settlement::Outcome::Done || !isSuccess(write.reply.status))
                return;
            // A window that takes it may close, so the list is the one before.
            for (Form* form : Form::loaded())
                if (auto* window = dynamic_cast<ChildWindow*>(form); window && window->isLoaded())
                    window->showAsStored(write, form == sender);
        });
}

} // namespace

Status sendInWait(ChildWindow& window, std::string_view code, const Message& request) {
    const WaitMain wait;
    const Status status = gRequest.Send(code, request);
    followLostWrite(window);
    return status;
}

Status sendInWait(Form& dialog, std::string_view code, const Message& request) {
    const WaitForm wait(&dialog);
    const Status status = gRequest.Send(code, request);
    followLostWrite(dialog);
    return status;
}

void placeDialog(Form& dialog) {
    // The main window is loaded before every other.
    const Form* mainWindow = Form::loaded().value(0);
    ClientUtility::CenterForm(&dialog, mainWindow == &dialog ? nullptr : mainWindow);
    AlignLabels(&dialog);
}

QString WidthSample(int count) {
    return "  " + QString(count, u'n');
}

bool ConfirmDelete(const QString& kind, const QString& item) {
    return askYesNo("You will delete \"" + item + "\"\n\nAre you sure?", BoxIcon::Question, "Delete " + kind);
}

void showInUse(const QString& kind) {
    const Rows tables = gRequest.Rows("IU");
    QString text = kind + " is in use by the following table" + (tables.size() > 1 ? "s" : "") + ":\n";
    for (const Message& table : tables)
        text += u'\n' + table.text("IU");
    showWarning(text);
}

void showDatabaseError(Status status) {
    // The server's own words, where it has some, as for a library that can only be read.
    const QString words = gRequest.GetField("LIBMSG");
    messageBox(words.isEmpty() ? QStringLiteral("Database error %1.").arg(toNumber(status)) : words);
}

void showSaveError(Status status, const QString& duplicate) {
    if (status == Status::DatabaseError)
        messageBox("Database error.");
    else if (status == Status::DuplicateName)
        showWarning(duplicate);
    else
        showDatabaseError(status);
}

} // namespace admin
