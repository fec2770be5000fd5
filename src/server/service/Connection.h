#pragma once

#include "protocol/Wire.h"

#include <QObject>
#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <deque>

namespace server {

class Service;
struct DeskSession;

/// One desk's WebSocket: it greets, takes the desk's requests one after another, sends the answers,
/// and closes what is broken, stalled or silent.
class Connection : public QObject {
public:
    Connection(QWebSocket* socket, Service& service);
    ~Connection() override;

    QHostAddress address() const { return m_socket->peerAddress(); }
    /// The peer's address and port, for the log.
    const QString& peer() const { return m_peer; }
    const std::shared_ptr<DeskSession>& session() const { return m_session; }

    void send(const QByteArray& frame);
    /// Closes the connection and logs why.
    void close(QWebSocketProtocol::CloseCode code, const QString& why);
    /// Hands the next waiting request to the service, unless one runs.
    void pump();

private:
    using Clock = std::chrono::steady_clock;

    void received(const QByteArray& bytes);
    void greet(const wire::Hello& hello);
    void refuse(wire::Refusal reason, const QString& why);
    void check();

    Service& m_service;
    QWebSocket* m_socket; ///< a child
    QString m_peer;
    std::shared_ptr<DeskSession> m_session;
    std::deque<wire::Request> m_waiting;
    QTimer m_checks;
    Clock::time_point m_since = Clock::now();
    Clock::time_point m_heard = m_since; ///< any frame or pong
    Clock::time_point m_asked = m_since; ///< the last request
    bool m_closing = false;
};

} // namespace server
