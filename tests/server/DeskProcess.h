#pragma once

// A desk as a real process: transact, on the library that QUORVEL_LIBRARY names.

#include "protocol/Message.h"
#include "protocol/ServerTime.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

/// A program that sends what a test gives it, line by line.
class DeskProcess {
public:
    /// Nobody has signed on.
    DeskProcess() {
        m_process.start(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath("transact"),
                        QStringList());
    }

    /// Signed on as `desk` at the desk.
    explicit DeskProcess(int deskId) : DeskProcess() {
        send("LOGIN", {{"OI", "desk"}, {"PW", "sample"}});
        send("SLL", {{"LOC", deskId}});
        EXPECT_EQ(answer().value(0), "0");
        EXPECT_EQ(answer().value(0), "0");
    }

    ~DeskProcess() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(kPatienceMs);
    }

    /// Does not wait for the answer.
    void send(const QString& code, const Message& request) {
        QString line = code;
        for (const Field& field : request.fields())
            line += u'\t' + QString::fromStdString(field.tag) + u'=' + field.value;
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(kPatienceMs);
    }

    /// Sends and waits for the answer.
    QStringList ask(const QString& code, const Message& request = {}) {
        send(code, request);
        return answer();
    }

    /// The status and the fields of the next whole answer; nothing once the process is gone.
    QStringList answer() {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatienceMs)) {
        }
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed().split(u'\t')
                                       : QStringList();
    }

    void kill() {
        m_process.kill();
        m_process.waitForFinished(kPatienceMs);
    }

private:
    static constexpr int kPatienceMs = 60'000;

    QProcess m_process;
};
