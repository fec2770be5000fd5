#pragma once

#include "protocol/Message.h"

#include <QProcess>

/// A desk's program as a process of its own: `transact`, which drives the library by lines.
class DeskProcess {
public:
    /// Opens the library of this computer or, where `server` names one, connects to that server and
    /// trusts `certificate`, as QUORVEL_SERVER and QUORVEL_SERVER_CERTIFICATE do.
    explicit DeskProcess(const QString& server = {}, const QString& certificate = {});
    ~DeskProcess();
    Q_DISABLE_COPY_MOVE(DeskProcess)

    /// Signs on and takes up a desk; false when either is refused.
    bool signOn(const QString& operatorId, int location);

    /// Does not wait for the answer.
    void send(const QString& code, const Message& request);
    /// The status and the fields of the next whole answer; nothing once the process is gone.
    QStringList answer();
    QString status() { return answer().value(0); }

    void kill();
    /// Whether it ends by itself, and how.
    bool ended() { return m_process.waitForFinished(kPatienceMs); }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    static constexpr int kPatienceMs = 60'000;

    QProcess m_process;
};
