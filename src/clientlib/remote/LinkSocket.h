#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/ServerAddress.h"
#include "clientlib/remote/SleepingClock.h"
#include "protocol/Wire.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <future>
#include <list>
#include <memory>
#include <optional>

/// The desk's socket to the library server: it connects, greets, checks the server's certificate,
/// sends the requests in hand, up to `wire::kMostWaiting` at once, and takes their answers by id.
/// While requests wait it pings, and makes a connection that dropped, went silent or did not come up
/// in time again after a pause, and sends them again on it. It lives on the connection's own thread,
/// and everything of it runs there, from its making to its end: `Link` makes it there and hands it
/// its jobs.
///
/// It knows whether the server has lost the session: once a greeting with the session's token is not
/// resumed, every request but a sign-on fails `SessionLost` unsent, on that connection and every later
/// one, until a sign-on succeeds.
class LinkSocket {
public:
    struct Job {
        quint64 number = 0;
        /// Nothing for a connection alone.
        std::optional<wire::Request> request;
        /// It goes out, the first time and again, only before this; after it, it is `TooLate`.
        std::optional<SleepingClock::time_point> sendBy;
        std::shared_ptr<std::promise<Delivery>> promise;
        /// Whether it went out on the present connection.
        bool sent = false;
        /// Whether it ever went out, on this connection or an earlier one: the server may have run it.
        bool wentOut = false;
    };

    /// While a request waits, a connection that has not come up within `opening` is made again.
    LinkSocket(const ServerAddress& address, QList<QSslCertificate> trusted,
               std::chrono::milliseconds opening, SleepingClock::Read clock);
    ~LinkSocket();
    Q_DISABLE_COPY_MOVE(LinkSocket)

    void start(Job job);
    /// The caller stopped waiting: the connection may be half open, so it is made anew.
    void abandon(quint64 number);

private:
    using Clock = std::chrono::steady_clock;
    enum class State { Closed, Opening, Ready };

    bool hasRequests() const;
    void connectNow();
    bool speaksPlainly() const;
    /// Of a connection that the server treated as one of the other setting would, before any greeting
    /// of this run: whether the server speaks the other way than this workstation, which no new
    /// connection mends. That is then the problem.
    bool isSetUpDifferently();
    /// Says how the server and this workstation are set up differently, where the server speaks TLS
    /// and the workstation does not, or the other way round; empty otherwise, and nothing where the
    /// question did not reach the server. It asks the server once, the other way, and sends nothing on
    /// that connection but a handshake.
    std::optional<QString> setUpDifferently() const;
    /// Lets the handshake go on only where every complaint is about a certificate that this
    /// workstation accepts by its own setting, as a self-signed one is.
    void checkCertificate(const QList<QSslError>& errors);
    void greet();
    /// Sends what waits, up to what the server lets wait; fails unsent what a lost session keeps back.
    void transmit();
    void receive(const QByteArray& bytes);
    /// Nothing has come for too long while requests wait: the line is dead.
    void checkHeard();
    void broken();
    void closed();
    /// Hands the job its delivery, and forgets it.
    void finish(std::list<Job>::iterator job, Delivery delivery);
    void finishAll(const Delivery& delivery);
    void drop();

    const ServerAddress m_address;
    const QList<QSslCertificate> m_trusted;
    const std::chrono::milliseconds m_opening;
    const SleepingClock::Read m_clock;
    QList<QByteArray> m_accepted;
    QByteArray m_desk;
    QByteArray m_token;
    /// The server lost the session, and no sign-on has succeeded since.
    bool m_sessionLost = false;
    std::shared_ptr<const wire::Welcome> m_greeting;

    /// The parent of the sockets and the context of their signals and pauses.
    QObject m_context;
    QWebSocket* m_socket = nullptr;
    State m_state = State::Closed;
    bool m_offeredToken = false;
    bool m_refused = false;
    /// The server refused what a new connection cannot mend.
    bool m_final = false;
    /// The server has been asked the other way in this run, and what it said: the difference, or empty.
    bool m_setUpAsked = false;
    QString m_setUpDifference;
    QString m_problem;
    QStringList m_certificateErrors;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
    /// Before the next connection is made; it grows while connections fail.
    std::chrono::milliseconds m_pause{0};
    /// In the order in which they came; they go out, and again on a new connection, in that order.
    std::list<Job> m_jobs;
    QTimer m_pings;
    Clock::time_point m_heard;
};
