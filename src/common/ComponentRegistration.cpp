#include "common/ComponentRegistration.h"

#include "platform/Boxes.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <QDir>

namespace {

QString componentPath(const QString& fileName = {}) {
    return programPath("system/" + fileName);
}

QStringList componentFiles() {
    return QDir(componentPath()).entryList(QDir::Files);
}

} // namespace

void RegisterComponents() {
    for (const char* control : {"QTX_UnicodeTree.ocx", "QTXUCTBX.ocx"}) {
        if (const QString fileName = FindSystemFile(control); !fileName.isEmpty())
            RegisterComponent(fileName);
    }
    for (const char* prefix : {"Quorvel", "Brackwell", "Dunmoor"})
        RegisterMatchingDlls(prefix);
}

QString FindSystemFile(const QString& name) {
    for (const QString& fileName : componentFiles()) {
        if (fileName.compare(name, Qt::CaseInsensitive) == 0)
            return fileName;
    }
    return {};
}

void RegisterMatchingDlls(const QString& prefix) {
    for (const QString& fileName : componentFiles()) {
        if (fileName.startsWith(prefix, Qt::CaseInsensitive) &&
            fileName.endsWith(u"dll", Qt::CaseInsensitive))
            RegisterComponent(fileName);
    }
}

void RegisterComponent(const QString& fileName) {
    RunAndWait(componentPath("Regwarden.exe"), {"/c", componentPath(fileName)});
}

void RunAndWait(const QString& utility, const QStringList& arguments) {
    if (const auto failure = runProcess(utility, arguments))
        showWarning("Error starting regwarden task \r\n" + *failure, "Error");
}
