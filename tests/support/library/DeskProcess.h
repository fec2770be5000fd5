#pragma once

#include "protocol/Message.h"

#include <QProcess>

#include <chrono>

/// A program of its own on the library of the test, as `transact` is: it sends one request a line and
/// answers each with one line, the status first.
class DeskProcess {
public:
    /// Nobody has signed on.
    DeskProcess();
    /// Signed on at a desk; both must succeed.
    explicit DeskProcess(int deskId, const QString& operatorCode = "desk");
    /// Connected to the server that `server` names, trusting `certificate`, as QUORVEL_SERVER and
    /// QUORVEL_SERVER_CERTIFICATE say; nobody has signed on. With a `patience`, it stops waiting for
    /// an answer after so long, as a clerk who gives up; without one it waits until it is stopped.
    DeskProcess(const QString& server, const QString& certificate,
                std::chrono::milliseconds patience = std::chrono::milliseconds(0));
    ~DeskProcess();
    Q_DISABLE_COPY_MOVE(DeskProcess)

    /// Signs on and takes up a desk; false when either is refused.
    bool signOn(const QString& operatorCode, int deskId);

    /// Does not wait for the answer. Passwords go as typed.
    void send(const QString& code, const Message& request = {});
    /// The status and the fields of the next whole answer; nothing once the process is gone.
    QStringList answer();
    /// Sends, and waits for the answer.
    QStringList ask(const QString& code, const Message& request = {});
    QString status() { return answer().value(0); }
    /// Whether a whole answer is there within so many milliseconds; it stays to be read.
    bool hasAnswerWithin(int milliseconds);

    /// Ends its input, so that it settles what has no answer and ends; what it wrote to the standard
    /// error, all of it.
    QString finish();

    /// Asks it to stop, as SIGTERM does.
    void terminate() { m_process.terminate(); }

    void kill();
    /// Whether it ends by itself, and how.
    bool ended() { return m_process.waitForFinished(kPatienceMs); }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    void start();

    static constexpr int kPatienceMs = 60'000;

    QProcess m_process;
};
