#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// The library server as a process of its own, serving a library over loopback with TLS, as desks on
/// other computers reach it. It is ended with SIGTERM when the test is over.
class ServedLibrary {
public:
    /// TLS, or none at all, as `--plain` serves desks on its own computer.
    enum class Wire { Tls, Plain };

    /// Serves the library at `libraryPath` on a port that the system chooses.
    explicit ServedLibrary(const QString& libraryPath, Wire wire = Wire::Tls);
    ~ServedLibrary();
    Q_DISABLE_COPY_MOVE(ServedLibrary)

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    /// "127.0.0.1:PORT", as QUORVEL_SERVER takes it.
    QString where() const;
    /// The server's certificate, which a desk trusts, and its SHA-256 fingerprint as it was printed.
    QString certificate() const { return m_folder.filePath("server.pem"); }
    QString fingerprint() const { return m_fingerprint; }

    /// Kills it as a crash would, and starts it again on the same port.
    void kill();
    void start();
    /// Ends it as its service manager does, and waits until it has.
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }

    /// What it has written so far.
    QString output();
    /// Whether it writes `text` within a few seconds.
    bool waitForOutput(const QString& text);

    /// A program beside the tests, as the build leaves it.
    static QString program(const QString& name);

    /// A second certificate and fingerprint, for a server that is not this one.
    static std::pair<QString, QString> otherCertificate(const QString& folder);

private:
    QString m_library;
    Wire m_wire;
    QTemporaryDir m_folder;
    QString m_fingerprint;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_output;
};

/// Makes a self-signed certificate in `folder` and answers its fingerprint.
QString makeCertificate(const QString& folder);
