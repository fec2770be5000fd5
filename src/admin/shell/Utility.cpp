#include "admin/shell/Utility.h"

#include "admin/shell/ChildWindow.h"
#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/Writes.h"
#include "common/AlignLabels.h"
#include "common/FormWait.h"
#include "platform/Boxes.h"
#include "platform/Form.h"
#include "platform/WaitGate.h"

#include <QHash>
#include <QPointer>

namespace admin {

void BeginWaitMain() {
    beginWait();
}

void EndWaitMain() {
    endWait();
}

namespace {

/// Who sent each write whose answer was lost, until the server has said what became of it.
QHash<quint64, QPointer<const Form>> gSenders;
/// Whether the clerk has been told of the last write of `sendInWait`, lost or held back: a dialog that
/// takes its own tells it before the window's own report, which must not tell it again.
bool gTold = false;

/// The write that the last request left without an answer, should it prove done, is shown by every
/// loaded child window, and taken by the one that sent it.
void followLostWrite(const Form& sender) {
    const quint64 request = gRequest.lastUnanswered();
    if (request == 0)
        return;
    gSenders.insert(request, &sender);
    gRequest.whenSettled(request, [request](const Settlement& write) {
        const QPointer<const Form> sender = gSenders.take(request);
        if (write.outcome != Settlement::Outcome::Done || !isSuccess(write.reply.status))
            return;
        // A window that takes it may close, so the list is the one before.
        for (Form* form : Form::loaded())
            if (auto* window = dynamic_cast<ChildWindow*>(form); window && window->isLoaded()) {
                window->showAsStored(write, form == sender);
                if (!sender)
                    window->storedAfterItsDialog(write);
            }
    });
}

/// A write of a modal dialog, held back because earlier writes proved done: the clerk is told, the
/// dialog takes those of its own at once, and the windows below get theirs, since the dialog holds the
/// handing on while it is up.
void takeHeldFor(Form& dialog, Status status) {
    if (!gRequest.wasHeld() || gRequest.heldFor().empty())
        return;
    const std::vector<Settlement> done = gRequest.heldFor();
    tellLostOrHeld(status);
    if (auto* takes = dynamic_cast<TakesStored*>(&dialog))
        for (const Settlement& write : done)
            if (gSenders.value(write.request) == &dialog)
                takes->takeStored(write);
    // Until the windows have had it they are behind, and every write of the dialog would be held again.
    gRequest.deliverLearntNow();
}

} // namespace

Status sendInWait(ChildWindow& window, std::string_view code, const Message& request) {
    gTold = false;
    const WaitMain wait;
    const Status status = gRequest.Send(code, request);
    followLostWrite(window);
    return status;
}

Status sendInWait(Form& dialog, std::string_view code, const Message& request) {
    gTold = false;
    Status status = Status::Ok;
    {
        const WaitForm wait(&dialog);
        status = gRequest.Send(code, request);
    }
    followLostWrite(dialog);
    takeHeldFor(dialog, status);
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

bool tellLostOrHeld(Status status) {
    // Once told, the windows that took it may have read since, so the request is no longer the last.
    if (status != Status::OperationFailed)
        return false;
    if (gTold)
        return true;
    if (!gRequest.wasHeld() && gRequest.lastUnanswered() == 0)
        return false;
    gTold = true;
    if (gRequest.wasHeld()) {
        showInformation(gRequest.problem());
        gRequest.heldWordsShown();
    } else {
        showWarning(gRequest.unansweredWords());
    }
    return true;
}

void showWriteFailure(Status status, const QString& words) {
    if (!tellLostOrHeld(status))
        showWarning(words);
}

void showDatabaseError(Status status) {
    if (tellLostOrHeld(status))
        return;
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
