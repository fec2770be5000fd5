#include "admin/shell/Utility.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "common/AlignLabels.h"
#include "common/FormWait.h"
#include "platform/Boxes.h"
#include "platform/Form.h"
#include "platform/WaitGate.h"

namespace admin {

void BeginWaitMain() {
    beginWait();
}

void EndWaitMain() {
    endWait();
}

Status sendInWait(std::string_view code, const Message& request) {
    const WaitMain wait;
    return gRequest.Send(code, request);
}

Status sendInWait(Form& dialog, std::string_view code, const Message& request) {
    const WaitForm wait(&dialog);
    return gRequest.Send(code, request);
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
