#pragma once

#include <QSslConfiguration>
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

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void handOn(QTcpSocket* socket);

    Ready m_ready;
    Log m_log;
    std::chrono::milliseconds m_within;
};

} // namespace server
