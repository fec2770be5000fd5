#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace server {

/// Takes the desks' connections and brings each through TLS itself, within a set time, before it
/// hands the socket on for its WebSocket handshake. A peer that connects and never finishes, or goes
/// away halfway, so holds no place among those that wait, and cannot keep the others out.
///
/// It takes each connection itself, too, and keeps the files that the service needs beside its
/// connections: once no more are free, it takes none until some are. The sockets that it has go on
/// meanwhile, and the system holds the connections that come until then. It says so once when it
/// first holds back, and once more when it has held none back for a while, however often a flood
/// makes it hold back in between.
class Listener : public QTcpServer {
public:
    using Ready = std::function<void(QTcpSocket*)>;
    /// Is given the peer's `peerKey` and the line; no peer for a line of the service's own.
    using Log = std::function<void(const QString& peer, const QString& line)>;

    /// `ready` is given each socket that is through TLS, or at once without it, and owns it from then on.
    /// `spareFiles` are the files that connections must leave to the rest of the service.
    Listener(Ready ready, Log log, std::chrono::milliseconds within, int spareFiles);
    ~Listener() override;

    /// As QTcpServer's, whose own they hide, but the listener takes each connection itself: Qt's own
    /// way tries again at once, for ever, while no file is left, and says nothing. The service calls
    /// them on the listener, never through a QTcpServer.
    bool listen(const QHostAddress& address, quint16 port);
    void close();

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
    /// Takes the connections that wait, while files are left for them.
    void takeWaiting();
    /// Takes no connection until files are free again.
    void holdBack(const QString& why);
    /// Whether files are free again, and if so takes connections again.
    void tryAgain();
    /// Says that it has held no connection back for a while.
    void calm();
    /// The lowest file number that is free, as the next connection would be given; -1 when none is.
    int lowestFree() const;
    void handOn(QTcpSocket* socket);
    /// Gives the socket the accepted descriptor, or closes that where the socket cannot take it.
    static bool adopt(QTcpSocket& socket, qintptr descriptor);
    static QString peerOf(const QHostAddress& address, quint16 port) {
        return address.toString() + " " + QString::number(port);
    }

    Ready m_ready;
    Log m_log;
    std::chrono::milliseconds m_within;
    int m_spareFiles;
    /// The first file number of those kept for the rest of the service.
    qint64 m_firstSpare = 0;
    std::unique_ptr<QSocketNotifier> m_waiting;
    QTimer m_retry;
    QTimer m_calm;
    bool m_holding = false;  ///< while no connection is taken
    QElapsedTimer m_episode; ///< valid from the first time it held back until it has been calm a while
    int m_holds = 0;         ///< the times it held back since then
    QHash<QString, const QSslSocket*> m_handed;
};

} // namespace server
