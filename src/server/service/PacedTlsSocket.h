#pragma once

#include <QSslSocket>

#include <deque>

namespace server {

/// A TLS socket that takes what it is given to send at once but encrypts it a slice at a time, as the
/// peer takes it. Qt's TLS encrypts all that waits in one go and keeps a buffer of that size for the
/// rest of the connection; an answer of many megabytes would so stay in memory once for each desk
/// that ever had one. What waits counts among the bytes to write.
class PacedTlsSocket : public QSslSocket {
public:
    explicit PacedTlsSocket(QObject* parent = nullptr);

    qint64 bytesToWrite() const override;
    /// Closes once what waits has gone.
    void disconnectFromHost() override;
    /// Gives up what waits.
    void close() override;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    /// Hands TLS the next slices while it holds less than one.
    void feed();

    std::deque<QByteArray> m_waiting;
    qint64 m_waitingBytes = 0;
    bool m_closeOnceFed = false;
};

} // namespace server
