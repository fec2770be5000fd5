#pragma once

#include "protocol/Wire.h"
#include "server/service/Listener.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocket>

#include <atomic>
#include <chrono>
#include <deque>

namespace server {

class Service;
class WatchedSocket;
struct DeskSession;

/// One desk's WebSocket: it greets, takes the desk's requests one after another, sends the answers,
/// and closes what is broken, stalled or silent.
class Connection : public QObject {
public:
    /// `arrival` is the socket under `socket`, as the listener took it, and the time by which it must
    /// greet.
    Connection(QWebSocket* socket, Service& service, const Listener::Arrival& arrival);
    ~Connection() override;

    /// The peer's address and port, for the log.
    const QString& peer() const { return m_peer; }
    /// As the connection came: a socket whose peer has reset no longer tells them.
    const QHostAddress& address() const { return m_address; }
    quint16 port() const { return m_port; }
    /// The `peerKey` of its address, by which the peer's sign-ons and lines of the log count.
    const QString& key() const { return m_key; }
    const std::shared_ptr<DeskSession>& session() const { return m_session; }
    /// Set, for any thread to see, once it closes: what runs for it need not be answered.
    std::shared_ptr<const std::atomic<bool>> gone() const { return m_gone; }

    void send(const QByteArray& frame);
    /// The bytes of answers that the desk has not taken yet, before and after TLS has encrypted them,
    /// also while the connection closes.
    qint64 unsent() const;
    /// Closes the connection and logs why.
    void close(QWebSocketProtocol::CloseCode code, const QString& why);
    /// Drops the connection at once with what it has not taken, and logs why; also one that closes.
    void drop(const QString& why);
    /// Hands the next waiting request to the service, unless one runs.
    void pump();
    /// Its session has signed on: the connection no longer counts against its address's connections
    /// before sign-on, and takes frames as large as a desk's requests.
    void signedOn();
    bool hasSignedOn() const { return m_signedOn; }
    bool isClosing() const { return m_closing; }
    /// When it had to greet by, from its accept: the earlier, the longer it has been open.
    std::chrono::steady_clock::time_point greetingDeadline() const { return m_greetBy; }

private:
    using Clock = std::chrono::steady_clock;

    /// The largest frame, and message, that the peer may send from now on; a larger one closes it.
    void takeFramesUpTo(qsizetype most);

    void received(const QByteArray& bytes);
    void greet(const wire::Hello& hello);
    /// Tells the desk why in a `Refused` frame, and closes the connection.
    void refuseDesk(wire::RefusalReason reason, const QString& why);
    void check();
    /// Closes the connection unless it has greeted by then.
    void greetBy(Clock::time_point deadline);
    void tooLateToGreet();
    /// Logs the line after the peer's address, as the peer's.
    void note(const QString& line);
    /// The line of the log for a connection that has closed by itself, or that the WebSocket closed.
    QString whyClosed() const;
    /// Once the desk has taken all, the memory that a load of long answers left may go back.
    void written();
    /// Holds what the desk has not taken to the connection's bound, and to the service's.
    void bound();
    /// Takes what the socket under the WebSocket sees of the peer's frames and of what is written.
    void watch(WatchedSocket& watched);

    Service& m_service;
    QWebSocket* m_socket; ///< a child
    const QHostAddress m_address;
    const quint16 m_port;
    /// Its TLS socket, whose encrypted bytes the WebSocket does not count; none without TLS.
    const QSslSocket* m_tls;
    /// The socket under the WebSocket, by which the listener knows it.
    const QTcpSocket* m_carrier;
    /// The socket under the WebSocket, which sees the peer's frames.
    QPointer<WatchedSocket> m_watched;
    bool m_signedOn = false;
    Clock::time_point m_greetBy;
    QString m_peer;
    QString m_key;
    std::shared_ptr<DeskSession> m_session;
    std::deque<wire::Request> m_waiting;
    std::shared_ptr<std::atomic<bool>> m_gone = std::make_shared<std::atomic<bool>>(false);
    QTimer m_checks;
    Clock::time_point m_since = Clock::now();
    Clock::time_point m_heard = m_since; ///< any frame or pong
    Clock::time_point m_asked = m_since; ///< the last request
    bool m_closing = false;
};

} // namespace server
