#include "support/wire/ServeProcess.h"

#include "support/wire/RawDesk.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <stdexcept>

using namespace std::chrono_literals;

ServeProcess::ServeProcess(const QString& program, QStringList arguments)
    : m_tls(!arguments.contains("--plain")) {
    m_process.start(program, QStringList{"serve", "--listen", "127.0.0.1:0"} + arguments);
    RawDesk::waitUntil([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                       60s);
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (!line.startsWith("listening on "))
        throw std::runtime_error("serve said: " + line.toStdString() +
                                 m_process.readAllStandardError().toStdString());
    m_where = line.mid(QStringLiteral("listening on ").size());
}

ServeProcess::~ServeProcess() {
    m_process.kill();
    m_process.waitForFinished();
}

QString ServeProcess::besideThisProgram(const QString& name) {
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath(name);
}

QString ServeProcess::withFileLimit(const QString& program, const QString& folder, int files) {
    const QString script = QDir(folder).filePath(QStringLiteral("with-%1-files").arg(files));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(
            QStringLiteral("#!/bin/sh\nulimit -n %1\nexec '%2' \"$@\"\n").arg(files).arg(program).toUtf8()) <
            0)
        throw std::runtime_error("the script cannot be written");
    file.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    return script;
}

QUrl ServeProcess::url() const {
    return QUrl((m_tls ? "wss://" : "ws://") + m_where);
}

void ServeProcess::terminate() {
    ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
}

int ServeProcess::ended() {
    RawDesk::waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, 30s);
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
               ? m_process.exitCode()
               : -1;
}

QString ServeProcess::log() {
    return QString::fromUtf8(m_process.readAllStandardError());
}
