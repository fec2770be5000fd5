#include "platform/Log.h"

#include "platform/Paths.h"
#include "protocol/ServerTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QtMessageHandler earlierHandler = nullptr;

void logMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg)
        writeLog(text);
    if (earlierHandler)
        earlierHandler(type, context, text);
}

} // namespace

QString logFilePath() {
    return stateFolder() + "/quorvel.log";
}

void writeLog(const QString& text) {
    QDir().mkpath(stateFolder());
    QFile file(logFilePath());
    if (!file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
        return;
    const QString line = QStringLiteral("%1 %2: %3\n")
                             .arg(toServerText(libraryNow()), QCoreApplication::applicationName(),
                                  QString(text).remove(u'\r').replace(u'\n', u' '));
    file.write(line.toUtf8());
}

void logWarnings() {
    if (const QtMessageHandler replaced = qInstallMessageHandler(logMessage); replaced != logMessage)
        earlierHandler = replaced;
}
