#include "server/service/Listener.h"

#include "server/service/PacedTlsSocket.h"
#include "server/service/ServiceLog.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {
namespace {

/// How soon a listener that holds back for lack of files looks again.
constexpr std::chrono::milliseconds kLookAgain{100};
/// How long a listener that held back takes every connection before it says that it does again.
constexpr std::chrono::seconds kCalm{10};
/// Connections taken at one go, so that a flood of them leaves the event loop to the desks in between.
constexpr int kTakenAtOnce = 64;
/// Connections closed at one go once their time to greet has passed.
constexpr int kClosedAtOnce = 32;

/// The port of an accepted peer.
quint16 portOf(const sockaddr_storage& peer) {
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    return 0;
}

/// The soft limit of the files that the process may open.
qint64 mostFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return qint64(limit.rlim_cur);
}

/// A connection's time to greet, as a child of its socket, which goes with the socket whoever deletes
/// it: the WebSocket that takes the socket holds none of the socket's own signals.
class GreetingTime : public QTimer {
public:
    GreetingTime(QTcpSocket* socket, std::function<void()> gone) : QTimer(socket), m_gone(std::move(gone)) {
        setSingleShot(true);
        setTimerType(Qt::PreciseTimer); // a coarse one may end it a twentieth early
    }
    ~GreetingTime() override { m_gone(); }
    GreetingTime(const GreetingTime&) = delete;
    GreetingTime& operator=(const GreetingTime&) = delete;

private:
    std::function<void()> m_gone;
};

} // namespace

Listener::Listener(Ready ready, Log log, LogAlike logAlike, Bounds bounds)
    : m_ready(std::move(ready)), m_log(std::move(log)), m_logAlike(std::move(logAlike)), m_bounds(bounds) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kLookAgain);
    connect(&m_retry, &QTimer::timeout, this, &Listener::tryAgain);
    m_calm.setSingleShot(true);
    m_calm.setInterval(kCalm);
    connect(&m_calm, &QTimer::timeout, this, &Listener::calm);
    m_closingInTurn.setInterval(0);
    connect(&m_closingInTurn, &QTimer::timeout, this, &Listener::closeSome);
}

Listener::~Listener() {
    close();
}

bool Listener::listen(const QHostAddress& address, quint16 port) {
    if (!QTcpServer::listen(address, port))
        return false;
    pauseAccepting();
    // A process with very few files still takes connections, one at a time if need be.
    const qint64 most = mostFiles();
    m_firstSpare = std::max(most - m_bounds.spareFiles, most / 2);
    m_connectionFiles = std::max<qint64>(m_firstSpare - std::max(lowestFree(), 0), 2);
    m_waiting = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &Listener::takeWaiting);
    m_arrivals = std::make_unique<Arrivals>(
        tls, this,
        Arrivals::Told{
            .through = [this](quint64 id, QTcpSocket* socket) { through(id, socket); },
            .tooLate =
                [this](quint64 id, const QString& stage) {
                    m_arriving.remove(id);
                    if (const auto arrived = m_arrived.constFind(id); arrived != m_arrived.constEnd())
                        sayTooLate(arrived->address, arrived->port, stage);
                    leave(id);
                },
            .tooLong =
                [this](quint64 id) {
                    m_arriving.remove(id);
                    sayTooLong(id);
                    leave(id);
                },
            .gone =
                [this](quint64 id) {
                    m_arriving.remove(id);
                    leave(id);
                },
            .failed =
                [this](quint64 id, const QString& reason) {
                    // A desk set up without TLS, a scanner or a stranger: the same again and again from
                    // one address is one line a minute. Its address is the accept's: a socket whose peer
                    // has reset no longer tells it.
                    const auto arrived = m_arrived.constFind(id);
                    if (arrived == m_arrived.constEnd())
                        return;
                    const QString address = arrived->address.toString();
                    m_logAlike(arrived->key, QStringLiteral("TLS"),
                               QStringLiteral("refused a connection from %1: TLS: %2").arg(address, reason),
                               QStringLiteral(
                                   "refused more connections from %1 whose TLS failed: %n within a minute")
                                   .arg(address));
                }});
    return true;
}

void Listener::close() {
    m_waiting.reset();
    m_retry.stop();
    m_calm.stop();
    // Its thread ends with the connections that it holds; those that it has handed on since this thread
    // last looked close here.
    m_arrivals.reset();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    for (const quint64 id : std::as_const(m_arriving))
        leave(id);
    m_arriving.clear();
    QTcpServer::close();
}

void Listener::takeWaiting() {
    for (int taken = 0; taken < kTakenAtOnce; ++taken) {
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof(peer);
        const int descriptor =
            ::accept4(int(socketDescriptor()), reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC);
        if (descriptor < 0) {
            switch (errno) {
            case EAGAIN:
#if EWOULDBLOCK != EAGAIN
            case EWOULDBLOCK:
#endif
                return;
            // The connection went, or its network failed, before it was taken: the next may wait.
            case EINTR:
            case ECONNABORTED:
            case EPROTO:
            case EPERM:
            case ENETDOWN:
            case ENOPROTOOPT:
            case EHOSTDOWN:
            case ENONET:
            case EHOSTUNREACH:
            case EOPNOTSUPP:
            case ENETUNREACH: continue;
            default: // no file or memory is left, or nothing can be taken for now
                holdBack(QStringLiteral("the system says \"%1\"")
                             .arg(QString::fromLocal8Bit(std::strerror(errno))));
                return;
            }
        }
        if (std::exchange(m_holding, false))
            m_calm.start();
        // One that its address may not have goes at once, before the service spends anything on it.
        const QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
        if (refused(address)) {
            ::close(descriptor);
            continue;
        }
        accepted(descriptor, address, portOf(peer));
        if (descriptor >= m_firstSpare) {
            holdBack(QStringLiteral("all but %1 of the %2 files that it may open are in use, and the library "
                                    "needs those")
                         .arg(m_bounds.spareFiles)
                         .arg(mostFiles()));
            return;
        }
    }
}

void Listener::holdBack(const QString& why) {
    m_waiting->setEnabled(false);
    m_retry.start();
    m_calm.stop();
    if (std::exchange(m_holding, true))
        return;
    ++m_holds;
    if (m_episode.isValid())
        return;
    m_episode.start();
    m_log({}, QStringLiteral(
                  "the service takes no new connections for now: %1. It serves those that it has, and takes "
                  "new ones once files are free.")
                  .arg(why));
}

void Listener::tryAgain() {
    if (!m_waiting)
        return;
    if (const int free = lowestFree(); free < 0 || free >= m_firstSpare)
        m_retry.start();
    else
        m_waiting->setEnabled(true);
}

void Listener::calm() {
    const qint64 held = m_episode.elapsed() - std::chrono::milliseconds(kCalm).count();
    m_log({},
          QStringLiteral("the service takes new connections again: it held them back %1 in %2 s, and none "
                         "in the %3 s since")
              .arg(m_holds == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(m_holds))
              .arg(double(held) / 1000, 0, 'f', 1)
              .arg(kCalm.count()));
    m_episode.invalidate();
    m_holds = 0;
}

int Listener::lowestFree() const {
    // The system gives a new file the lowest number that is free; all below it are in use.
    const int probe = ::fcntl(int(socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (probe >= 0)
        ::close(probe);
    return probe;
}

void Listener::incomingConnection(qintptr descriptor) {
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof(peer);
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
        ::close(int(descriptor));
        return;
    }
    const QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
    if (refused(address))
        ::close(int(descriptor));
    else
        accepted(descriptor, address, portOf(peer));
}

void Listener::accepted(qintptr descriptor, const QHostAddress& address, quint16 port) {
    const quint64 id = arrive(address, port);
    m_arriving.insert(id);
    m_arrivals->begin(descriptor, id, m_arrived.value(id).greetBy);
}

void Listener::through(quint64 id, QTcpSocket* socket) {
    m_arriving.remove(id);
    // It may have closed meanwhile, or its peer may have gone on the way here, where nothing heard the
    // socket say so: the WebSocket would wait for its end for ever.
    if (!m_arrivals || socket->state() != QAbstractSocket::ConnectedState) {
        delete socket;
        leave(id);
        return;
    }
    keepTime(socket, id);
    handOn(socket);
}

void Listener::inTurn(const QObject* guard, std::function<void()> close) {
    m_closing.emplace_back(QPointer(guard), std::move(close));
    if (!m_closingInTurn.isActive())
        m_closingInTurn.start();
}

void Listener::closeSome() {
    // Connections that came together reach their time together: closed a few a turn, they leave the
    // desks' answers to go in between, a moment later at most.
    for (int closed = 0; closed < kClosedAtOnce && !m_closing.empty(); ++closed) {
        const auto [guard, close] = std::move(m_closing.front());
        m_closing.pop_front();
        if (guard)
            close();
    }
    if (m_closing.empty())
        m_closingInTurn.stop();
}

int Listener::mostBeforeSignOn() const {
    return int(std::clamp<qint64>(m_connectionFiles / 2, 1, m_bounds.mostBeforeSignOn));
}

bool Listener::refused(const QHostAddress& address) {
    const QString key = peerKey(address);
    const int before = m_beforeSignOn.value(key);
    if (before < mostBeforeSignOn())
        return false;
    const QString shown = address.toString();
    m_logAlike(key, QStringLiteral("before sign-on"),
               QStringLiteral("refused a connection from %1: it has %2 connections that have not signed on")
                   .arg(shown)
                   .arg(before),
               QStringLiteral("refused more connections from %1, which had %2 that had not signed on: %n "
                              "within a minute")
                   .arg(shown)
                   .arg(before));
    return true;
}

quint64 Listener::arrive(const QHostAddress& address, quint16 port) {
    // Its address was looked at as it was taken.
    const QString key = peerKey(address);
    ++m_beforeSignOn[key];
    m_arrived.insert(++m_lastId, Arrived{.key = key,
                                         .address = address,
                                         .port = port,
                                         .greetBy = Clock::now() + m_bounds.greetWithin});
    return m_lastId;
}

void Listener::keepTime(QTcpSocket* socket, quint64 id) {
    m_ids.insert(socket, id);
    const QString peer = peerOf(socket->peerAddress(), socket->peerPort());
    auto* deadline = new GreetingTime(socket, [self = QPointer(this), socket, peer] {
        if (!self)
            return;
        self->release(socket);
        if (self->m_handed.value(peer) == socket)
            self->m_handed.remove(peer);
    });
    deadline->callOnTimeout(this, [this, socket] { inTurn(socket, [this, socket] { tooLate(socket); }); });
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_arrived.value(id).greetBy - Clock::now());
    deadline->start(std::max(left, std::chrono::milliseconds::zero()));
    m_greetingTimes.insert(socket, deadline);
}

void Listener::tooLate(QTcpSocket* socket) {
    // One that its WebSocket took while this waited for its turn may have greeted since.
    const auto id = m_ids.constFind(socket);
    if (id == m_ids.constEnd())
        return;
    const auto arrived = m_arrived.constFind(*id);
    if (arrived == m_arrived.constEnd() || arrived->taken)
        return;
    sayTooLate(arrived->address, arrived->port, QStringLiteral("its WebSocket handshake"));
    // Its place comes back now: a socket whose peer has gone already tells nobody that it ends.
    release(socket);
    socket->abort();
    // Before the WebSocket server has it, it is the listener's. The server deletes its own once they
    // say that they have gone, which one that went before will never say.
    QObject* whole = socket->parent() == nullptr ? socket : socket->parent();
    whole->deleteLater();
}

void Listener::sayTooLong(quint64 id) {
    const auto arrived = m_arrived.constFind(id);
    if (arrived == m_arrived.constEnd())
        return;
    const QString address = arrived->address.toString();
    const qint64 most = Arrivals::kMostUpgradeRequestBytes >> 10;
    m_logAlike(
        arrived->key, QStringLiteral("long request"),
        QStringLiteral("closed a connection from %1: its request to upgrade passed %2 KiB without its end")
            .arg(addressAndPort(arrived->address, arrived->port))
            .arg(most),
        QStringLiteral("closed more connections from %1 whose request to upgrade passed %2 KiB without its "
                       "end: %n within a minute")
            .arg(address)
            .arg(most));
}

void Listener::sayTooLate(const QHostAddress& peer, quint16 port, const QString& stage) {
    const QString address = peer.toString();
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(m_bounds.greetWithin).count();
    m_logAlike(peerKey(peer), QStringLiteral("no greeting"),
               QStringLiteral("closed a connection from %1: it had not greeted within %2 s, still at %3")
                   .arg(addressAndPort(peer, port))
                   .arg(seconds)
                   .arg(stage),
               QStringLiteral("closed more connections from %1 that had not greeted within %2 s: %n within "
                              "a minute")
                   .arg(address)
                   .arg(seconds));
}

void Listener::leave(quint64 id) {
    const auto arrived = m_arrived.constFind(id);
    if (arrived == m_arrived.constEnd())
        return;
    if (--m_beforeSignOn[arrived->key] <= 0)
        m_beforeSignOn.remove(arrived->key);
    m_arrived.erase(arrived);
}

Listener::Arrival Listener::take(const QHostAddress& address, quint16 port) {
    QTcpSocket* socket = m_handed.take(peerOf(address, port));
    if (!socket)
        return {.greetBy = Clock::now() + m_bounds.greetWithin}; // not the listener's: its time begins now
    // The WebSocket keeps to the same time from here.
    if (QTimer* deadline = m_greetingTimes.value(socket))
        deadline->stop();
    const auto arrived = m_arrived.find(m_ids.value(socket));
    if (arrived != m_arrived.end())
        arrived->taken = true;
    return {.socket = socket,
            .tls = qobject_cast<const QSslSocket*>(socket),
            .greetBy = arrived == m_arrived.end() ? Clock::now() + m_bounds.greetWithin : arrived->greetBy};
}

void Listener::release(const QObject* socket) {
    m_greetingTimes.remove(socket);
    if (const auto id = m_ids.constFind(socket); id != m_ids.constEnd()) {
        leave(*id);
        m_ids.erase(id);
    }
}

void Listener::handOn(QTcpSocket* socket) {
    socket->setParent(nullptr);
    m_handed.insert(peerOf(socket->peerAddress(), socket->peerPort()), socket);
    m_ready(socket);
}

} // namespace server
