#include "support/library/DeskProcess.h"

#include "support/library/ServedLibrary.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

DeskProcess::DeskProcess() {
    start();
}

DeskProcess::DeskProcess(int deskId, const QString& operatorCode) : DeskProcess() {
    EXPECT_TRUE(signOn(operatorCode, deskId));
}

DeskProcess::DeskProcess(const QString& server, const QString& certificate,
                         std::chrono::milliseconds patience) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVEL_SERVER", server);
    environment.insert("QUORVEL_SERVER_CERTIFICATE", certificate);
    if (patience.count() > 0)
        environment.insert("QUORVEL_TRANSACT_PATIENCE_MS", QString::number(patience.count()));
    m_process.setProcessEnvironment(environment);
    start();
}

DeskProcess::~DeskProcess() {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kPatienceMs))
        kill();
}

void DeskProcess::start() {
    // It stands beside the test's own program.
    m_process.start(ServedLibrary::program("transact"), QStringList());
}

bool DeskProcess::signOn(const QString& operatorCode, int deskId) {
    send("LOGIN", {{"OI", operatorCode}, {"PW", kSamplePassword}});
    send("SLL", {{"LOC", deskId}});
    const bool signedOn = status() == "0";
    return status() == "0" && signedOn;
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

bool DeskProcess::hasAnswerWithin(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!m_process.canReadLine() && waited.elapsed() < milliseconds)
        m_process.waitForReadyRead(static_cast<int>(milliseconds - waited.elapsed()));
    return m_process.canReadLine();
}

QStringList DeskProcess::ask(const QString& code, const Message& request) {
    send(code, request);
    return answer();
}

QString DeskProcess::finish() {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kPatienceMs))
        kill();
    return errors();
}

void DeskProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
}
