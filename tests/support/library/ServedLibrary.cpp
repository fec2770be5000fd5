#include "support/library/ServedLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace {

constexpr int kPatienceMs = 30'000;

} // namespace

QString ServedLibrary::program(const QString& name) {
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath(name);
}

QString makeCertificate(const QString& folder) {
    QProcess maker;
    maker.start(ServedLibrary::program("quorvel-library"), {"make-certificate", folder});
    if (!maker.waitForFinished(kPatienceMs) || maker.exitCode() != 0)
        throw std::runtime_error("make-certificate failed: " + maker.readAllStandardError().toStdString());
    static const QRegularExpression fingerprint(QStringLiteral("([0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){31})"));
    const QRegularExpressionMatch match = fingerprint.match(QString::fromUtf8(maker.readAllStandardOutput()));
    if (!match.hasMatch())
        throw std::runtime_error("make-certificate printed no fingerprint");
    return match.captured(1);
}

std::pair<QString, QString> ServedLibrary::otherCertificate(const QString& folder) {
    const QString fingerprint = makeCertificate(folder);
    return {QDir(folder).filePath("server.pem"), fingerprint};
}

ServedLibrary::ServedLibrary(const QString& libraryPath, Wire wire) : m_library(libraryPath), m_wire(wire) {
    m_fingerprint = makeCertificate(m_folder.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    start();
}

ServedLibrary::~ServedLibrary() {
    stop();
}

QString ServedLibrary::where() const {
    return host() + u':' + QString::number(m_port);
}

void ServedLibrary::start() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVEL_LIBRARY", m_library);
    m_process.setProcessEnvironment(environment);
    m_output.clear();
    QStringList arguments{"serve", "--listen", host() + u':' + QString::number(m_port)};
    if (m_wire == Wire::Plain)
        arguments << "--plain";
    else
        arguments << "--certificate" << certificate() << "--key" << m_folder.filePath("server.key");
    m_process.start(program("quorvel-library"), arguments);
    static const QRegularExpression listening(QStringLiteral(R"(listening on \S+:(\d+))"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPatienceMs) {
        if (const QRegularExpressionMatch match = listening.match(output()); match.hasMatch()) {
            m_port = static_cast<quint16>(match.captured(1).toUInt());
            return;
        }
        if (!m_process.waitForReadyRead(1000) && m_process.state() != QProcess::Running)
            break;
    }
    throw std::runtime_error("the server did not start: " + output().toStdString());
}

QString ServedLibrary::output() {
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

bool ServedLibrary::waitForOutput(const QString& text) {
    QElapsedTimer waited;
    waited.start();
    while (!output().contains(text) && waited.elapsed() < 5000)
        m_process.waitForReadyRead(100);
    return output().contains(text);
}

void ServedLibrary::kill() {
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
    output();
}

void ServedLibrary::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kPatienceMs))
        kill();
    output();
}
