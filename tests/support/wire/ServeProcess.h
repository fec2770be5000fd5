#pragma once

#include <QProcess>
#include <QUrl>

/// A real `quorvel-library serve` on the library that QUORVEL_LIBRARY names, listening on a port of
/// the system's choice on 127.0.0.1.
class ServeProcess {
public:
    /// `arguments` come after "serve --listen 127.0.0.1:0"; without any it serves without TLS.
    explicit ServeProcess(const QString& program, QStringList arguments = {"--plain"});
    ~ServeProcess();

    /// The program beside the running one, as the build lays them out.
    static QString besideThisProgram(const QString& name);
    /// A script in `folder` that runs `program` able to open only `files` files, soft and hard, so that
    /// it cannot raise the limit.
    static QString withFileLimit(const QString& program, const QString& folder, int files);

    /// "ws://" or "wss://" with the address and port.
    QUrl url() const;
    qint64 processId() const { return m_process.processId(); }
    void terminate();
    /// The exit code once it has ended by itself, or -1.
    int ended();
    /// What it has logged since the last call.
    QString log();

private:
    QProcess m_process;
    QString m_where;
    bool m_tls = false;
};
