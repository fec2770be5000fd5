#include "support/wire/RawDesk.h"

#include "protocol/Password.h"
#include "server/frame/Dispatcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <stdexcept>

RawDesk::RawDesk(const QUrl& url, const QList<QSslCertificate>& trusted) : desk(server::newDeskId()) {
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket,
                     [this](const QByteArray& bytes) { m_received.push_back(bytes); });
    QObject::connect(&socket, &QWebSocket::connected, &socket, [this] { m_opened = true; });
    if (!trusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(trusted);
        socket.setSslConfiguration(tls);
    }
    socket.open(url);
}

bool RawDesk::waitUntil(const std::function<bool()>& done, Wait within) {
    const QDeadlineTimer deadline(within);
    // Wakes the loop now and then, so that it sees the deadline when no other event comes; a single
    // timer for the deadline itself may fire a little early.
    QTimer alarm;
    alarm.start(std::min<Wait>(within, std::chrono::milliseconds(50)));
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool RawDesk::open(Wait within) {
    return waitUntil([this] { return m_opened; }, within);
}

bool RawDesk::closed(Wait within) {
    return waitUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, within);
}

void RawDesk::sendBytes(const QByteArray& bytes) {
    socket.sendBinaryMessage(bytes);
    socket.flush();
}

std::optional<wire::Frame> RawDesk::next(Wait within) {
    const bool came = waitUntil(
        [this] { return !m_received.empty() || socket.state() == QAbstractSocket::UnconnectedState; },
        within);
    if (!came || m_received.empty())
        return std::nullopt;
    const QByteArray bytes = m_received.front();
    m_received.pop_front();
    return wire::decode(bytes);
}

std::optional<wire::Welcome> RawDesk::hello(const QByteArray& resume) {
    if (!open())
        throw std::runtime_error("the connection did not open: " + socket.errorString().toStdString());
    send(wire::Hello{.desk = desk, .resume = resume});
    const auto frame = next();
    if (const auto* welcome = frame ? std::get_if<wire::Welcome>(&*frame) : nullptr)
        return *welcome;
    return std::nullopt;
}

wire::Answer RawDesk::ask(quint64 id, std::string_view code, const Message& fields) {
    send(wire::Request{.id = id, .code = std::string(code), .fields = fields});
    const auto frame = next();
    const auto* answer = frame ? std::get_if<wire::Answer>(&*frame) : nullptr;
    if (!answer)
        throw std::runtime_error("no answer to " + std::string(code));
    if (answer->id != id)
        throw std::runtime_error("the answer to " + std::string(code) + " has another id");
    return *answer;
}

wire::Settled RawDesk::settle(quint64 id, std::string_view code) {
    send(wire::Request{.id = id, .code = std::string(code), .onlySettle = true});
    const auto frame = next();
    const auto* settled = frame ? std::get_if<wire::Settled>(&*frame) : nullptr;
    if (!settled || settled->id != id)
        throw std::runtime_error("no answer to the settle question about " + std::string(code));
    return *settled;
}

QByteArray RawDesk::signOn(const QString& operatorCode, int deskId) {
    const wire::Answer answer =
        ask(++lastId, "LOGIN", {{"OI", operatorCode}, {"PW", encodePassword(QStringLiteral("sample"))}});
    if (answer.reply.status != Status::Ok)
        throw std::runtime_error("the sign-on was refused");
    if (deskId != 0 && send("SLL", {{"LOC", deskId}}).status != Status::Ok)
        throw std::runtime_error("the desk was refused");
    return answer.token;
}
