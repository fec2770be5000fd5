#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kProductFolder = QStringLiteral("/quorvel");

QString pretendedProgramFolder;

/// The name under which the folder holds the entry, or the given name when it holds none.
QString spellingIn(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + name))
        return name;
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString programFolder() {
    return pretendedProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : pretendedProgramFolder;
}

void setProgramFolder(const QString& folder) {
    pretendedProgramFolder = folder;
}

QString resolvePath(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const QString slashed = QString(path).replace(u'\\', u'/');
    QString resolved = slashed.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& name : slashed.split(u'/', Qt::SkipEmptyParts)) {
        if (!resolved.isEmpty() && !resolved.endsWith(u'/'))
            resolved += u'/';
        resolved += spellingIn(resolved, name);
    }
    return resolved;
}

QString programPath(const QString& relativePath) {
    return resolvePath(programFolder() + u'/' + relativePath);
}

bool fileExists(const QString& path) {
    return QFileInfo(resolvePath(path)).isFile();
}

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kProductFolder;
}

QString stateFolder() {
    const QString chosen = qEnvironmentVariable("XDG_STATE_HOME");
    return (chosen.isEmpty() ? QDir::homePath() + "/.local/state" : chosen) + kProductFolder;
}
