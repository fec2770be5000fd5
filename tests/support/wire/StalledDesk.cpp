#include "support/wire/StalledDesk.h"

#include "protocol/Password.h"
#include "server/frame/Dispatcher.h"
#include "support/wire/RawDesk.h"

#include <QDeadlineTimer>
#include <QtEndian>

namespace {

constexpr std::chrono::seconds kWait{10};

} // namespace

void StalledDesk::readMore() {
    RawDesk::waitUntil(
        [&] { return m_socket.bytesAvailable() > 0 || m_socket.state() != QAbstractSocket::ConnectedState; },
        std::chrono::milliseconds(50));
    m_read += m_socket.readAll();
}

StalledDesk::StalledDesk(const QUrl& url, const QByteArray& headers, const QHostAddress& from) {
    if (!from.isNull() && !m_socket.bind(from))
        return;
    // The waits run the event loop, so that a service on this thread goes on too.
    if (url.scheme() == "wss") {
        m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_socket.connectToHostEncrypted(url.host(), static_cast<quint16>(url.port()));
        if (!RawDesk::waitUntil([&] { return m_socket.isEncrypted(); }, kWait))
            return;
    } else {
        m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
        if (!RawDesk::waitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kWait))
            return;
    }
    m_socket.write("GET / HTTP/1.1\r\nHost: " + url.host().toLatin1() + ":" + QByteArray::number(url.port()) +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
                   headers + "\r\n");
    const QDeadlineTimer deadline(kWait);
    while (!m_read.contains("\r\n\r\n") && !deadline.hasExpired() &&
           m_socket.state() == QAbstractSocket::ConnectedState) {
        readMore();
    }
    const qsizetype end = m_read.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    m_handshake = m_read.left(end);
    m_read.remove(0, end + 4);
    m_handshaken = m_handshake.startsWith("HTTP/1.1 101");
}

QByteArray StalledDesk::frame(quint8 opCode, const QByteArray& payload, bool masked) {
    QByteArray bytes(1, char(0x80 | opCode)); // the last part of its message
    const char maskBit = masked ? char(0x80) : char(0);
    if (payload.size() < 126) {
        bytes += char(maskBit | char(payload.size()));
    } else if (payload.size() <= 0xffff) {
        bytes += char(maskBit | 126);
        QByteArray length(2, Qt::Uninitialized);
        qToBigEndian(quint16(payload.size()), length.data());
        bytes += length;
    } else {
        bytes += char(maskBit | 127);
        QByteArray length(8, Qt::Uninitialized);
        qToBigEndian(quint64(payload.size()), length.data());
        bytes += length;
    }
    const QByteArray mask = masked ? QByteArray("\x11\x22\x33\x44", 4) : QByteArray(4, '\0');
    if (masked)
        bytes += mask;
    for (qsizetype at = 0; at < payload.size(); ++at)
        bytes += char(payload[at] ^ mask[at % 4]);
    return bytes;
}

void StalledDesk::sendBytes(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
}

std::optional<wire::Frame> StalledDesk::next() {
    const QDeadlineTimer deadline(kWait);
    while (!deadline.hasExpired()) {
        if (m_read.size() >= 2) {
            const auto code = quint8(m_read[1]) & 0x7f;
            qsizetype head = 2;
            quint64 length = code;
            if (code == 126 && m_read.size() >= 4) {
                length = qFromBigEndian<quint16>(m_read.constData() + 2);
                head = 4;
            } else if (code == 127 && m_read.size() >= 10) {
                length = qFromBigEndian<quint64>(m_read.constData() + 2);
                head = 10;
            } else if (code >= 126) {
                length = ~quint64{0};
            }
            if (length != ~quint64{0} && quint64(m_read.size()) >= head + length) {
                const bool binary = (quint8(m_read[0]) & 0x0f) == 2;
                const QByteArray payload = m_read.mid(head, qsizetype(length));
                m_read.remove(0, head + qsizetype(length));
                if (binary)
                    return wire::decode(payload);
                continue; // pings and the like
            }
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return std::nullopt;
        readMore();
    }
    return std::nullopt;
}

bool StalledDesk::signOn(const QString& operatorCode, int desk) {
    send(wire::Hello{.desk = server::newDeskId()});
    const auto welcome = next();
    if (!welcome || !std::holds_alternative<wire::Welcome>(*welcome))
        return false;
    const auto asked = [&](std::string code, Message fields) {
        send(wire::Request{.id = ++lastId, .code = std::move(code), .fields = std::move(fields)});
        const auto answer = next();
        const auto* reply = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
        return reply && reply->reply.status == Status::Ok;
    };
    return asked("LOGIN", {{"OI", operatorCode}, {"PW", encodePassword(QStringLiteral("sample"))}}) &&
           asked("SLL", {{"LOC", desk}});
}
