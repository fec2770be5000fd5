#include "server/service/Arrivals.h"

#include "server/service/PacedTlsSocket.h"

#include <QTimer>

#include <unistd.h>

namespace server {
namespace {

/// What ends the request of the WebSocket upgrade.
constexpr char kEndOfRequest[] = "\r\n\r\n";
constexpr qsizetype kEndOfRequestBytes = 4;

/// Gives the socket the accepted descriptor, or closes that where the socket cannot take it.
bool adopt(QTcpSocket& socket, qintptr descriptor) {
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(int(descriptor)); // the socket did not take it
        return false;
    }
    // An answer goes out at once, also when the one before it has not been acknowledged yet: a desk
    // sends a step's requests together and waits for all their answers.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

} // namespace

class Arrivals::Worker : public QObject {
public:
    Worker(std::optional<QSslConfiguration> tls, QObject* near, Told told)
        : m_tls(std::move(tls)), m_near(near), m_told(std::move(told)) {}

    ~Worker() override {
        // Those that are not through yet close with it, on its thread, and tell nothing more.
        for (auto it = m_held.cbegin(); it != m_held.cend(); ++it) {
            it.key()->disconnect(this);
            delete it.key();
        }
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void begin(qintptr descriptor, quint64 id, Clock::time_point greetBy) {
        QTcpSocket* socket = m_tls ? new PacedTlsSocket(this) : new QTcpSocket(this);
        if (!adopt(*socket, descriptor)) {
            delete socket;
            tell([gone = m_told.gone, id] { gone(id); });
            return;
        }
        m_held.insert(socket, Held{.id = id});

        auto* deadline = new QTimer(socket);
        deadline->setObjectName(kDeadline);
        deadline->setSingleShot(true);
        deadline->setTimerType(Qt::PreciseTimer); // a coarse one may end it a twentieth early
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            const Held held = m_held.take(socket);
            tell([tooLate = m_told.tooLate, id = held.id,
                  stage = held.upgrading ? QStringLiteral("its WebSocket handshake")
                                         : QStringLiteral("TLS")] { tooLate(id, stage); });
            forget(socket);
        });
        deadline->start(
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(greetBy - Clock::now()),
                     std::chrono::milliseconds::zero()));

        connect(socket, &QAbstractSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError error) {
                    // Only a handshake of TLS fails here in words for the log; a peer that goes later
                    // simply goes.
                    if (m_tls && !m_held.value(socket).upgrading &&
                        error != QAbstractSocket::RemoteHostClosedError)
                        tell([failed = m_told.failed, id = m_held.value(socket).id,
                              reason = socket->errorString()] { failed(id, reason); });
                    drop(socket);
                });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { drop(socket); });
        if (!m_tls) {
            upgrading(socket);
            return;
        }
        auto* tlsSocket = static_cast<QSslSocket*>(socket);
        tlsSocket->setSslConfiguration(*m_tls);
        connect(tlsSocket, &QSslSocket::encrypted, this, [this, socket] {
            QObject::disconnect(socket, &QIODevice::readyRead, this, nullptr);
            // What came with the end of the handshake is looked at once the socket's own code has
            // returned.
            QMetaObject::invokeMethod(
                this, [this, socket] { upgrading(socket); }, Qt::QueuedConnection);
        });
        // Its handshake begins once the peer's first message is there: a peer that sends nothing costs
        // nothing but its file.
        connect(tlsSocket, &QIODevice::readyRead, this, [this, tlsSocket] {
            QObject::disconnect(tlsSocket, &QIODevice::readyRead, this, nullptr);
            if (tlsSocket->state() == QAbstractSocket::ConnectedState)
                tlsSocket->startServerEncryption();
        });
    }

private:
    static constexpr const char* kDeadline = "greet by";

    /// What it keeps of a connection on its thread.
    struct Held {
        quint64 id = 0;
        /// Through TLS, or plain: it waits for its request to upgrade.
        bool upgrading = false;
        /// The bytes of the request looked at so far.
        qsizetype looked = 0;
        /// It is handed on once the socket's own code has returned.
        bool leaving = false;
    };

    /// Tells the one that began it, on its thread.
    template <class Call>
    void tell(Call call) {
        QMetaObject::invokeMethod(m_near, std::move(call), Qt::QueuedConnection);
    }

    /// Waits for the request to upgrade, which may have come already.
    void upgrading(QTcpSocket* socket) {
        const auto held = m_held.find(socket);
        if (held == m_held.end())
            return; // it went meanwhile
        held->upgrading = true;
        connect(socket, &QIODevice::readyRead, this, [this, socket] { look(socket); });
        look(socket);
    }

    /// Hands the connection on once its request to upgrade has come whole.
    void look(QTcpSocket* socket) {
        const auto held = m_held.find(socket);
        if (held == m_held.end() || held->leaving)
            return;
        const QByteArray request = socket->peek(kMostUpgradeRequestBytes);
        // Only the bytes that came since it last looked, and the few before them that may begin the end.
        const qsizetype from = std::max<qsizetype>(held->looked - (kEndOfRequestBytes - 1), 0);
        held->looked = request.size();
        if (request.indexOf(kEndOfRequest, from) < 0) {
            if (request.size() < kMostUpgradeRequestBytes)
                return;
            // No desk's request is this long: it goes here, before the WebSocket holds and copies it.
            tell([tooLong = m_told.tooLong, id = held->id] { tooLong(id); });
            m_held.erase(held);
            forget(socket);
            return;
        }
        held->leaving = true;
        QMetaObject::invokeMethod(
            this, [this, socket] { handOn(socket); }, Qt::QueuedConnection);
    }

    /// It went before it was through.
    void drop(QTcpSocket* socket) {
        const auto found = m_held.constFind(socket);
        if (found == m_held.constEnd())
            return;
        tell([gone = m_told.gone, id = found->id] { gone(id); });
        m_held.erase(found);
        forget(socket);
    }

    /// Closes a socket that is no longer counted.
    void forget(QTcpSocket* socket) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }

    void handOn(QTcpSocket* socket) {
        const auto found = m_held.constFind(socket);
        if (found == m_held.constEnd())
            return; // it went meanwhile
        const quint64 id = found->id;
        m_held.erase(found);
        QObject::disconnect(socket, nullptr, this, nullptr);
        delete socket->findChild<QTimer*>(kDeadline, Qt::FindDirectChildrenOnly);
        if (socket->state() != QAbstractSocket::ConnectedState) {
            tell([gone = m_told.gone, id] { gone(id); });
            socket->abort();
            delete socket;
            return;
        }
        socket->setParent(nullptr);
        socket->moveToThread(m_near->thread());
        // From here the socket is the other thread's alone.
        tell([through = m_told.through, id, socket] { through(id, socket); });
    }

    const std::optional<QSslConfiguration> m_tls;
    QObject* const m_near;
    const Told m_told;
    /// The sockets on this thread.
    QHash<QTcpSocket*, Held> m_held;
};

Arrivals::Arrivals(std::optional<QSslConfiguration> tls, QObject* near, Told told)
    : m_near(near), m_worker(new Worker(std::move(tls), near, std::move(told))) {
    m_thread.setObjectName(QStringLiteral("arrivals"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

Arrivals::~Arrivals() {
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        delete worker;
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void Arrivals::begin(qintptr descriptor, quint64 id, Clock::time_point greetBy) {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, descriptor, id, greetBy] { worker->begin(descriptor, id, greetBy); },
        Qt::QueuedConnection);
}

} // namespace server
