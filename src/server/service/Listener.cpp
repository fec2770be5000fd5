#include "server/service/Listener.h"

#include "server/service/PacedTlsSocket.h"
#include "server/service/ServiceLog.h"

#include <QSslSocket>
#include <QTimer>

#include <fcntl.h>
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

/// The soft limit of the files that the process may open.
qint64 mostFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return qint64(limit.rlim_cur);
}

} // namespace

Listener::Listener(Ready ready, Log log, std::chrono::milliseconds within, int spareFiles)
    : m_ready(std::move(ready)), m_log(std::move(log)), m_within(within), m_spareFiles(spareFiles) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kLookAgain);
    connect(&m_retry, &QTimer::timeout, this, &Listener::tryAgain);
    m_calm.setSingleShot(true);
    m_calm.setInterval(kCalm);
    connect(&m_calm, &QTimer::timeout, this, &Listener::calm);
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
    m_firstSpare = std::max(most - m_spareFiles, most / 2);
    m_waiting = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &Listener::takeWaiting);
    return true;
}

void Listener::close() {
    m_waiting.reset();
    m_retry.stop();
    m_calm.stop();
    QTcpServer::close();
}

void Listener::takeWaiting() {
    for (int taken = 0; taken < kTakenAtOnce; ++taken) {
        const int descriptor = ::accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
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
        incomingConnection(descriptor);
        if (descriptor >= m_firstSpare) {
            holdBack(QStringLiteral("all but %1 of the %2 files that it may open are in use, and the library "
                                    "needs those")
                         .arg(m_spareFiles)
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

bool Listener::adopt(QTcpSocket& socket, qintptr descriptor) {
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(int(descriptor)); // the socket did not take it
        return false;
    }
    // An answer goes out at once, also when the one before it has not been acknowledged yet: a desk
    // sends a step's requests together and waits for all their answers.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void Listener::incomingConnection(qintptr descriptor) {
    if (!tls) {
        auto* socket = new QTcpSocket(this);
        if (adopt(*socket, descriptor))
            handOn(socket);
        else
            delete socket;
        return;
    }

    auto* socket = new PacedTlsSocket(this);
    if (!adopt(*socket, descriptor)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(*tls);
    connect(socket, &QSslSocket::encrypted, socket, [this, socket] {
        QObject::disconnect(socket, nullptr, this, nullptr);
        QObject::disconnect(socket, nullptr, socket, nullptr);
        handOn(socket);
    });
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError error) {
                if (error != QAbstractSocket::RemoteHostClosedError)
                    m_log(peerKey(socket->peerAddress()),
                          QStringLiteral("refused a connection from %1: TLS: %2")
                              .arg(socket->peerAddress().toString(), socket->errorString()));
            });
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(m_within, socket, [socket] {
        if (!socket->isEncrypted()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    socket->startServerEncryption();
}

void Listener::handOn(QTcpSocket* socket) {
    socket->setParent(nullptr);
    if (const auto* secure = qobject_cast<const QSslSocket*>(socket)) {
        const QString peer = peerOf(socket->peerAddress(), socket->peerPort());
        m_handed.insert(peer, secure);
        connect(socket, &QObject::destroyed, this, [this, peer, secure] {
            if (m_handed.value(peer) == secure)
                m_handed.remove(peer);
        });
    }
    m_ready(socket);
}

} // namespace server
