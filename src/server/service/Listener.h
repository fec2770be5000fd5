#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <optional>

namespace server {

/// Takes the desks' connections and brings each through TLS itself, within a set time, before it
/// hands the socket on for its WebSocket handshake. A peer that connects and never finishes, or goes
/// away halfway, so holds no place among those that wait, and cannot keep the others out.
class Listener : public QTcpServer {
public:
    using Ready = std::function<void(QTcpSocket*)>;
    /// Is given the peer's `peerKey` and the line.
    using Log = std::function<void(const QString& peer, const QString& line)>;

    /// `ready` is given each socket that is through TLS, or at once without it, and owns it from then on.
    Listener(Ready ready, Log log, std::chrono::milliseconds within);

    /// Without it, connections are plain.
    std::optional<QSslConfiguration> tls;

    /// The TLS socket that carries the WebSocket of this peer's address and port, once its handshake is
    /// through; the WebSocket neither tells it nor counts the bytes that TLS holds encrypted. Each is
    /// taken once, and is then the WebSocket's.
    const QSslSocket* takeTls(const QHostAddress& address, quint16 port) {
        return m_handed.take(peerOf(address, port));
    }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void handOn(QTcpSocket* socket);
    static QString peerOf(const QHostAddress& address, quint16 port) {
        return address.toString() + " " + QString::number(port);
    }

    Ready m_ready;
    Log m_log;
    std::chrono::milliseconds m_within;
    QHash<QString, const QSslSocket*> m_handed;
};

} // namespace server
