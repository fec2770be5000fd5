#include "admin/shell/Utility.h"

#include "admin/shell/ChildWindow.h"
#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/Writes.h"
#include "common/AlignLabels.h"
#include "common/FormWait.h"
#include "platform/Boxes.h"
#include "platform/Form.h"
#include "platform/Timer.h"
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
        // A window that takes it may close, so the list is the one before. Once a window's lists
        // cannot be read, which it has told, the others keep what they show, so that the clerk is told
        // once.
        bool read = true;
        for (Form* form : Form::loaded())
            if (auto* window = dynamic_cast<ChildWindow*>(form); window && window->isLoaded()) {
                read = read && window->showAsStored(write, form == sender);
                if (!sender)
                    window->storedAfterItsDialog(write);
            }
    });
}

/// A write of a modal dialog, held back because earlier writes proved done. Once the handler that
/// made it, and told the clerk why, has ended and the dialog is in front again, it takes those of its
/// own, and the windows below get theirs: the dialog holds the program's handing on while it is up,
/// and until the windows have had it every later write of the dialog would be held again. Both come
/// from the event loop, so that no other window reads between a request and the reading of its reply.
/// A dialog that has closed by then leaves it all to the windows below.
void takeHeldFor(Form& dialog, std::vector<Settlement> done) {
    whenHandlerHasEnded(&dialog, [&dialog, done = std::move(done)] {
        if (!dialog.isVisible())
            return;
        if (auto* takes = dynamic_cast<TakesStored*>(&dialog))
            for (const Settlement& write : done)
                if (gSenders.value(write.request) == &dialog)
                    takes->takeStored(write);
        gRequest.deliverLearntNow();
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
    Status status = Status::Ok;
    {
        const WaitForm wait(&dialog);
        status = gRequest.Send(code, request);
    }
    followLostWrite(dialog);
    if (gRequest.wasHeld() && !gRequest.heldFor().empty())
        takeHeldFor(dialog, gRequest.heldFor());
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

void tellFailure(Status status, const QString& words) {
    if (gRequest.wasHeld()) {
        showInformation(gRequest.problem());
        gRequest.heldWordsShown();
    } else if (gRequest.lastUnanswered() != 0) {
        showWarning(gRequest.unansweredWords());
    } else if (const QString server = gRequest.GetField("LIBMSG"); !server.isEmpty()) {
        // The server's own words, as for a library that can only be read, a right that the operator
        // lacks, the library held by another workstation too long or an answer too large.
        messageBox(server);
    } else if (!gRequest.problem().isEmpty()) {
        // The road to the server failed, and the request had no answer.
        showWarning(gRequest.problem());
    } else if (!words.isEmpty()) {
        showWarning(words);
    } else if (status == Status::DatabaseError) {
        messageBox("Database error.");
    } else {
        // The reason, such as a full disk, is in the server's log.
        messageBox(QStringLiteral("Database error %1.").arg(toNumber(status)));
    }
}

bool readList(std::string_view code, const Message& request) {
    const Status status = gRequest.Send(code, request);
    if (status == Status::Ok || status == Status::NothingFound)
        return true;
    tellFailure(status);
    return false;
}

void showSaveError(Status status, const QString& duplicate) {
    if (status == Status::DuplicateName)
        showWarning(duplicate);
    else
        tellFailure(status);
}

} // namespace admin
