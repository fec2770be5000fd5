#pragma once

#include "protocol/Wire.h"
#include "server/frame/Dispatcher.h"
#include "server/service/AnswerBudget.h"
#include "server/service/Listener.h"
#include "server/service/LongReads.h"
#include "server/service/ServiceLog.h"
#include "server/service/ServiceSettings.h"
#include "server/service/SignOnTurns.h"
#include "server/service/WatchedSocket.h"
#include "server/service/Workers.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocketServer>

namespace server {

class Connection;

/// A desk's session: who signed on, at which desk, with which rights. It outlives its connection for
/// a while, so that a desk whose connection broke carries on with its token and without a new sign-on.
struct DeskSession {
    DeskSession(QByteArray desk, QString label, Log log)
        : desk(std::move(desk)), label(std::move(label)), dispatcher(std::move(log)) {}

    const QByteArray desk;
    const QString label; ///< the first bytes of `desk`, which the log names it by
    /// Only the thread that runs a request that changes the session touches it, and such a one runs
    /// alone; reads that run beside each other run on copies of it (`Service::runsBeside`).
    Dispatcher dispatcher;

    // The rest belongs to the service's own thread.
    bool busy() const { return running > 0; }
    int running = 0;      ///< its requests that the workers have
    bool alone = false;   ///< whether the one that runs may change the session, so that nothing runs beside
    quint64 handed = 0;   ///< its requests handed to the workers so far
    quint64 merged = 0;   ///< the latest of them, in that count, whose outcome the session holds
    QByteArray tokenHash; ///< the SHA-256 of the token that resumes it; empty before sign-on
    QString operatorCode;
    QPointer<Connection> connection;
    std::chrono::steady_clock::time_point leftAt;
};

/// The library server as a service: desks connect over WebSocket, with TLS, and each connection is a
/// session of the same dispatcher, routes and rules as a program's own library. It owns the file.
/// Everything but the transactions runs on the thread that made it, which never waits for a desk.
class Service : public QObject {
public:
    /// `log` takes one line an event, from any thread.
    Service(ServiceSettings settings, QString libraryPath, Log log);
    ~Service() override;

    /// Opens the file and listens. Fails in words for the operator.
    void start();
    /// Where it listens, as "host:port" with the real port.
    QString where() const;
    /// Takes no more connections or requests, lets those that run finish and answers them, closes
    /// every connection, and then calls `done`.
    void stop(std::function<void()> done);

    const ServiceSettings& settings() const { return m_settings; }
    bool stopping() const { return bool(m_done); }

    // For its connections.
    void log(const QString& line) { m_log(line); }
    /// A line that the peer with this `peerKey` caused, which counts towards its share of the log.
    void logAbout(const QString& peer, const QString& line) { m_log.about(peer, line); }
    /// A session for the desk, whose lines count towards the share of the peer that began it.
    std::shared_ptr<DeskSession> newSession(const QByteArray& desk, const QString& peer);
    /// The session that the token resumes for this desk, if it is alive.
    std::shared_ptr<DeskSession> resume(const QByteArray& desk, const QByteArray& token);
    /// Hands the session's next request to the workers, or answers it at once; false, leaving the
    /// request as it is, when it must wait for other attempts at a password, and the service then
    /// pumps the connection again.
    bool handOver(const std::shared_ptr<DeskSession>& session, Connection* from, wire::Request& request);
    /// Whether the request only reads and leaves the session as it is, so that it may run beside the
    /// session's other such reads. Any other waits until the session's requests before it are answered,
    /// and the requests after it wait for it, so that a read sees the writes sent before it.
    static bool runsBeside(const wire::Request& request);
    void ended(Connection* connection);
    /// The socket under the WebSocket of this peer's address and port, which watches the peer's
    /// frames and what is written; each is taken once.
    WatchedSocket* takeWatched(const QHostAddress& address, quint16 port);
    /// Closes a connection whose time to greet has passed in its turn among the others.
    void closeInTurn(const Connection* connection, std::function<void()> close);
    /// The connection had not greeted in time, and closes: says so once a minute for its address.
    void tooLateToGreet(const Connection& connection);
    /// The connection of that socket has signed on, and no longer counts against its address.
    void signedOn(const QTcpSocket* socket) { m_listener.release(socket); }
    /// Once the answers that desks leave unread hold more than the service bears, closes the
    /// connections that hold the most. `from` has just been written to, and may hold some.
    void boundUnread(Connection* from);
    /// Once no answer is in flight after a load of long ones, gives back to the system the memory
    /// that they leave.
    void giveBackIfQuiet();

private:
    struct WorkDone;
    struct Task;
    /// Where a request runs.
    enum class Lane { Writer, Short, Long, Turns };

    void accept();
    /// A full server takes the connection of an address that holds fewer of the connections that have
    /// not signed on than another address: that one's oldest goes. So a few addresses, each within its
    /// bound, keep no new desk out by holding connections that never sign on. False when none goes.
    bool makeRoomFor(const Connection& newcomer);
    /// Puts a watch under the WebSocket that the socket will carry.
    QTcpSocket* watched(QTcpSocket* line);
    void run(const std::shared_ptr<Task>& task, Store* db, Lane lane);
    void finished(const std::shared_ptr<DeskSession>& session, const QPointer<Connection>& to,
                  WorkDone outcome);
    void attempted(const WorkDone& outcome, const QString& peer);
    void keep(const std::shared_ptr<DeskSession>& session, const QByteArray& token);
    void forget(DeskSession& session);
    bool expired(const DeskSession& session) const;
    void sweep();
    void closeWhenIdle();

    ServiceSettings m_settings;
    QString m_path;
    ServiceLog m_log;
    QWebSocketServer m_server; ///< takes what the listener hands it through the WebSocket handshake
    Listener m_listener;
    std::unique_ptr<Workers> m_workers;
    QSet<Connection*> m_connections;
    /// Those that held answers that their desks had not taken when last looked at: only they can hold
    /// any, since whatever is written to a connection is looked at then.
    QSet<Connection*> m_holding;
    /// The sockets under the WebSockets not yet taken by their connections, by peer.
    QHash<QString, QPointer<WatchedSocket>> m_watched;
    QHash<QByteArray, std::shared_ptr<DeskSession>> m_sessions; ///< by the hash of their token
    SignOnTurns m_signOns;
    AnswerBudget m_answers;
    LongReads m_longReads;
    QTimer m_sweeper;
    QTimer m_logSweeper;
    int m_running = 0;
    std::function<void()> m_done;
    bool m_stopped = false;
};

} // namespace server
