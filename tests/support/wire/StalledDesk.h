#pragma once

#include "protocol/Wire.h"

#include <QSslSocket>
#include <QUrl>

/// A desk that speaks the WebSocket by hand, so that it can stop reading: its
/// socket then takes no more than a few kilobytes, and what the server sends stays with the server.
/// Every wait is bounded.
class StalledDesk {
public:
    /// Connects to "ws://HOST:PORT", or "wss://" with TLS and no look at the certificate, and does the
    /// WebSocket handshake with `headers` added to it; from the local address `from`, when one is given
    /// (every 127.x.y.z is this computer).
    explicit StalledDesk(const QUrl& url, const QByteArray& headers = {}, const QHostAddress& from = {});

    bool handshaken() const { return m_handshaken; }
    /// The server's answer to the handshake, its status line and headers.
    const QByteArray& handshake() const { return m_handshake; }

    void send(const wire::Frame& frame) { sendFrame(kBinary, wire::encode(frame)); }
    /// Sends one WebSocket frame, whole, of this opcode; masked, as a desk must, unless told not to.
    void sendFrame(quint8 opCode, const QByteArray& payload, bool masked = true) {
        sendBytes(frame(opCode, payload, masked));
    }
    /// The bytes of such a frame.
    static QByteArray frame(quint8 opCode, const QByteArray& payload, bool masked = true);
    /// Sends the bytes as they are.
    void sendBytes(const QByteArray& bytes);
    static constexpr quint8 kBinary = 0x2;
    static constexpr quint8 kPing = 0x9;
    static constexpr quint8 kPong = 0xa;
    static constexpr quint8 kClose = 0x8;
    /// Whether the connection is still up, as far as this end knows.
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    /// Bytes written but not yet taken by the system.
    qint64 unsent() const { return m_socket.bytesToWrite(); }
    /// The next frame, while the desk still reads; nothing when none comes within ten seconds.
    std::optional<wire::Frame> next();
    /// Greets and signs on with the sample's password, reading the answers; false when refused.
    bool signOn(const QString& operatorCode, int desk);
    /// From now on the desk reads nothing.
    void stopReading() { m_socket.setReadBufferSize(4096); }
    /// Whether something the desk did not read has come since it stopped reading.
    bool hasUnread() const { return m_socket.bytesAvailable() > 0; }

    quint64 lastId = 0;

private:
    /// Waits a moment for what the server sends, and takes it.
    void readMore();

    QSslSocket m_socket;
    QByteArray m_read;
    QByteArray m_handshake;
    bool m_handshaken = false;
};
