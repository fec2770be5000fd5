#pragma once

#include "server/service/Arrivals.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace server {

/// Takes the desks' connections and has each held on a thread of its own (`Arrivals`), through TLS and
/// until it has sent its request to upgrade, within a set time, before it hands the socket on for its
/// WebSocket handshake. A peer that connects and never finishes, or goes away halfway, so holds no place
/// among those that wait, and costs the thread that serves the desks no more than its accept.
///
/// It takes each connection itself, too, and keeps the files that the service needs beside its
/// connections: once no more are free, it takes none until some are. The sockets that it has go on
/// meanwhile, and the system holds the connections that come until then. It says so once when it
/// first holds back, and once more when it has held none back for a while, however often a flood
/// makes it hold back in between.
///
/// Every connection has one time within which to greet, from its accept, whatever stage it has
/// reached: TCP, TLS, the WebSocket handshake or the greeting itself. And one address (an IPv6
/// network as `peerKey` counts it) holds only so many connections that have not signed on yet: beyond
/// them its connections are closed as they are taken, so that it can use up neither the connections
/// nor the files that the other desks need. What it says of either, it says once a minute an address.
class Listener : public QTcpServer {
public:
    using Ready = std::function<void(QTcpSocket*)>;
    /// Is given the peer's `peerKey` and the line; no peer for a line of the service's own.
    using Log = std::function<void(const QString& peer, const QString& line)>;
    /// Is given the peer's `peerKey`, the kind of line, the first line and the words for the count of those
    /// that follow, "%n"; such lines come once a minute for an address and kind (`ServiceLog::alike`).
    using LogAlike = std::function<void(const QString& peer, const QString& kind, const QString& line,
                                        const QString& more)>;
    using Clock = std::chrono::steady_clock;

    struct Bounds {
        /// From the accept to the greeting.
        std::chrono::milliseconds greetWithin;
        /// The files that connections must leave to the rest of the service.
        int spareFiles;
        /// Connections of one address that have not signed on yet; the listener keeps them within half
        /// of the files that connections may have, too.
        int mostBeforeSignOn;
    };

    /// A connection as the listener hands it on: its socket, under the WebSocket, and when its time to
    /// greet ends.
    struct Arrival {
        QTcpSocket* socket = nullptr;
        const QSslSocket* tls = nullptr; ///< the same socket, with TLS
        Clock::time_point greetBy;
    };

    /// `ready` is given each socket whose request to upgrade has come, and owns it from then on.
    Listener(Ready ready, Log log, LogAlike logAlike, Bounds bounds);
    ~Listener() override;

    /// As QTcpServer's, whose own they hide, but the listener takes each connection itself: Qt's own
    /// way tries again at once, for ever, while no file is left, and says nothing. The service calls
    /// them on the listener, never through a QTcpServer.
    bool listen(const QHostAddress& address, quint16 port);
    void close();

    /// Without it, connections are plain.
    std::optional<QSslConfiguration> tls;

    /// The socket that carries the WebSocket of this peer's address and port, once its handshake is
    /// through, and its time to greet; the WebSocket tells neither, nor counts the bytes that TLS holds
    /// encrypted. Each is taken once, and is then the WebSocket's, which keeps to that time.
    Arrival take(const QHostAddress& address, quint16 port);
    /// The connection of that socket has signed on, or its WebSocket has closed: it no longer counts
    /// against its address.
    void release(const QObject* socket);
    /// Says that a connection of that address and port had not greeted in time, at `stage`, once a
    /// minute for its address.
    void sayTooLate(const QHostAddress& address, quint16 port, const QString& stage);
    /// Runs `close` a few at a turn of the event loop, unless `guard` has gone by then.
    void inTurn(const QObject* guard, std::function<void()> close);
    /// The connections of this `peerKey` that have not signed on yet.
    int beforeSignOn(const QString& key) const { return m_beforeSignOn.value(key); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    /// Takes the connections that wait, while files are left for them.
    void takeWaiting();
    /// Takes no connection until files are free again.
    void holdBack(const QString& why);
    /// Whether files are free again, and if so takes connections again.
    void tryAgain();
    /// Says that it has held no connection back for a while.
    void calm();
    /// The connection's request to upgrade has come; it is handed on with the rest of its time.
    void through(quint64 id, QTcpSocket* socket);
    /// Closes a few of the connections whose time to greet has passed.
    void closeSome();
    /// The lowest file number that is free, as the next connection would be given; -1 when none is.
    int lowestFree() const;
    void handOn(QTcpSocket* socket);
    /// Takes the accepted descriptor of a peer that its address may have.
    void accepted(qintptr descriptor, const QHostAddress& address, quint16 port);
    /// Whether the address has as many connections before sign-on as it may have; if so, says so once a
    /// minute for it.
    bool refused(const QHostAddress& address);
    /// Counts the connection against its address, and gives it its id and its time to greet.
    quint64 arrive(const QHostAddress& address, quint16 port);
    /// Gives the socket of the connection what is left of its time to greet, which goes with it.
    void keepTime(QTcpSocket* socket, quint64 id);
    /// Closes the connection that has not greeted in time, and says so once a minute for its address.
    void tooLate(QTcpSocket* socket);
    /// Says that a connection's request to upgrade passed its bound, once a minute for its address.
    void sayTooLong(quint64 id);
    /// It no longer counts against its address.
    void leave(quint64 id);
    /// Connections of one address that have not signed on yet, within the files.
    int mostBeforeSignOn() const;
    static QString peerOf(const QHostAddress& address, quint16 port) {
        return address.toString() + " " + QString::number(port);
    }

    /// What the listener keeps of a connection from its accept until it has signed on or gone.
    struct Arrived {
        QString key; ///< its address's `peerKey`
        /// As the accept gave them: a socket whose peer has gone no longer tells them.
        QHostAddress address;
        quint16 port = 0;
        Clock::time_point greetBy;
        /// Its WebSocket has it, and keeps to its time from then on.
        bool taken = false;
    };

    Ready m_ready;
    Log m_log;
    LogAlike m_logAlike;
    Bounds m_bounds;
    /// The first file number of those kept for the rest of the service.
    qint64 m_firstSpare = 0;
    /// The files that connections may have, as the listener began.
    qint64 m_connectionFiles = 0;
    std::unique_ptr<QSocketNotifier> m_waiting;
    QTimer m_retry;
    QTimer m_calm;
    /// While it listens.
    std::unique_ptr<Arrivals> m_arrivals;
    QTimer m_closingInTurn;
    std::deque<std::pair<QPointer<const QObject>, std::function<void()>>> m_closing;
    bool m_holding = false;  ///< while no connection is taken
    QElapsedTimer m_episode; ///< valid from the first time it held back until it has been calm a while
    int m_holds = 0;         ///< the times it held back since then
    QHash<QString, QTcpSocket*> m_handed;
    quint64 m_lastId = 0;
    QHash<quint64, Arrived> m_arrived;
    /// The connection of each socket on this thread, until it has signed on or gone.
    QHash<const QObject*, quint64> m_ids;
    /// Each socket's time to greet, which goes with it; until then the socket is alive.
    QHash<const QObject*, QTimer*> m_greetingTimes;
    QHash<QString, int> m_beforeSignOn; ///< by `peerKey`
    /// The connections on the thread of the arrivals.
    QSet<quint64> m_arriving;
};

} // namespace server
