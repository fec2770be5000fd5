#pragma once

#include "server/store/Failure.h"

#include <QFile>
#include <QRegularExpression>

/// All that a running process has in memory, the shared libraries' pages included, in MiB.
inline double residentMiB(qint64 processId) {
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    status.open(QFile::ReadOnly);
    const auto found = QRegularExpression(R"(VmRSS:\s*(\d+) kB)").match(QString(status.readAll()));
    if (!found.hasMatch())
        server::fail("the program is not running");
    return found.captured(1).toDouble() / 1024;
}
