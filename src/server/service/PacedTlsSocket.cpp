#include "server/service/PacedTlsSocket.h"

namespace server {
namespace {

/// What TLS is given at a time.
constexpr qint64 kSliceBytes = 256 << 10;

} // namespace

PacedTlsSocket::PacedTlsSocket(QObject* parent) : QSslSocket(parent) {
    // Through a child, since whoever owns the socket may cut the socket's connections to itself.
    auto* pacer = new QObject(this);
    connect(this, &QSslSocket::encryptedBytesWritten, pacer, [this] { feed(); });
    connect(this, &QIODevice::bytesWritten, pacer, [this] { feed(); });
}

qint64 PacedTlsSocket::bytesToWrite() const {
    return m_waitingBytes + QSslSocket::bytesToWrite();
}

void PacedTlsSocket::disconnectFromHost() {
    if (m_waitingBytes > 0) {
        m_closeOnceFed = true;
        return;
    }
    QSslSocket::disconnectFromHost();
}

void PacedTlsSocket::close() {
    m_waiting.clear();
    m_waitingBytes = 0;
    m_closeOnceFed = false;
    QSslSocket::close();
}

qint64 PacedTlsSocket::writeData(const char* data, qint64 size) {
    // The handshake, and what is small while nothing waits, go as they are.
    if (!isEncrypted() || (m_waitingBytes == 0 && QSslSocket::bytesToWrite() + size <= kSliceBytes))
        return QSslSocket::writeData(data, size);
    // Small writes, as the WebSocket's headers and pongs are, join the last that waits: each waiting
    // piece costs far more than a few bytes.
    if (!m_waiting.empty() && m_waiting.back().size() + size <= kSliceBytes)
        m_waiting.back().append(data, size);
    else
        m_waiting.emplace_back(data, size);
    m_waitingBytes += size;
    feed();
    return size;
}

void PacedTlsSocket::feed() {
    while (m_waitingBytes > 0 && state() != UnconnectedState &&
           QSslSocket::bytesToWrite() + encryptedBytesToWrite() < kSliceBytes) {
        QByteArray& first = m_waiting.front();
        const qint64 slice = std::min<qint64>(first.size(), kSliceBytes);
        QSslSocket::writeData(first.constData(), slice);
        m_waitingBytes -= slice;
        if (slice == first.size())
            m_waiting.pop_front();
        else
            first.remove(0, slice);
    }
    if (m_waitingBytes == 0 && std::exchange(m_closeOnceFed, false))
        QSslSocket::disconnectFromHost();
}

} // namespace server
