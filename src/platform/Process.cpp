#include "platform/Process.h"

#include <QProcess>

namespace {

constexpr int kNoTimeLimit = -1;

void prepare(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

} // namespace

std::optional<QString> runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    prepare(process, program, arguments);
    process.start();
    if (!process.waitForStarted(kNoTimeLimit))
        return process.errorString();
    process.waitForFinished(kNoTimeLimit);
    return std::nullopt;
}

bool startProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    prepare(process, program, arguments);
    return process.startDetached();
}
