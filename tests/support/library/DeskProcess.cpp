#include "support/library/DeskProcess.h"

#include "support/library/TestLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

DeskProcess::DeskProcess() {
    // It stands beside the test's own program.
    m_process.start(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath("transact"),
                    QStringList());
}

DeskProcess::DeskProcess(int deskId, const QString& operatorCode) : DeskProcess() {
    send("LOGIN", {{"OI", operatorCode}, {"PW", kSamplePassword}});
    send("SLL", {{"LOC", deskId}});
    EXPECT_EQ(answer().value(0), "0");
    EXPECT_EQ(answer().value(0), "0");
}

DeskProcess::~DeskProcess() {
    m_process.closeWriteChannel();
    m_process.waitForFinished(kPatienceMs);
}

void DeskProcess::send(const QString& code, const Message& request) {
    QString line = code;
    for (const Field& field : request.fields())
        line += u'\t' + QString::fromStdString(field.tag) + u'=' + field.value;
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(kPatienceMs);
}

QStringList DeskProcess::answer() {
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatienceMs)) {
    }
    return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed().split(u'\t')
                                   : QStringList();
}

QStringList DeskProcess::ask(const QString& code, const Message& request) {
    send(code, request);
    return answer();
}

void DeskProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
}
