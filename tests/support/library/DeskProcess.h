#pragma once

#include "protocol/Message.h"

#include <QProcess>

/// A program of its own on the library of the test, as `transact` is: it sends one request a line and
/// answers each with one line, the status first.
class DeskProcess {
public:
    /// Nobody has signed on.
    DeskProcess();
    /// Signed on at a desk; both must succeed.
    explicit DeskProcess(int deskId, const QString& operatorCode = "desk");
    ~DeskProcess();

    /// Does not wait for the answer. Passwords go as typed.
    void send(const QString& code, const Message& request = {});
    /// The status and the fields of the next whole answer; nothing once the process is gone.
    QStringList answer();
    /// Sends, and waits for the answer.
    QStringList ask(const QString& code, const Message& request = {});

    void kill();

private:
    static constexpr int kPatienceMs = 60'000;

    QProcess m_process;
};
