#include "server/service/TlsHandshakes.h"

#include "server/service/PacedTlsSocket.h"

#include <QTimer>

#include <unistd.h>

namespace server {

class TlsHandshakes::Worker : public QObject {
public:
    Worker(QSslConfiguration tls, QObject* near, Told told)
        : m_tls(std::move(tls)), m_near(near), m_told(std::move(told)) {}

    ~Worker() override {
        // Those that are not through yet close with it, on its thread, and tell nothing more.
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
            it.key()->disconnect(this);
            delete it.key();
        }
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void begin(qintptr descriptor, quint64 id, Clock::time_point greetBy) {
        auto* socket = new PacedTlsSocket(this);
        if (!adopt(*socket, descriptor)) {
            delete socket;
            tell([gone = m_told.gone, id] { gone(id); });
            return;
        }
        m_ids.insert(socket, id);
        socket->setSslConfiguration(m_tls);

        auto* deadline = new QTimer(socket);
        deadline->setObjectName(kDeadline);
        deadline->setSingleShot(true);
        deadline->setTimerType(Qt::PreciseTimer); // a coarse one may end it a twentieth early
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            const quint64 id = m_ids.take(socket);
            tell([tooLate = m_told.tooLate, id, address = socket->peerAddress(), port = socket->peerPort()] {
                tooLate(id, address, port);
            });
            forget(socket);
        });
        deadline->start(
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(greetBy - Clock::now()),
                     std::chrono::milliseconds::zero()));

        connect(socket, &QSslSocket::encrypted, this, [this, socket] {
            QObject::disconnect(socket, nullptr, this, nullptr);
            // The socket's own code still runs beneath this: it moves once that has returned.
            QMetaObject::invokeMethod(
                this, [this, socket] { handOn(socket); }, Qt::QueuedConnection);
        });
        connect(socket, &QAbstractSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError error) {
                    if (error != QAbstractSocket::RemoteHostClosedError)
                        tell([failed = m_told.failed, address = socket->peerAddress(),
                              reason = socket->errorString()] { failed(address, reason); });
                    drop(socket);
                });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { drop(socket); });
        // Its handshake begins once the peer's first message is there: a peer that sends nothing costs
        // nothing but its file.
        connect(socket, &QIODevice::readyRead, this, [this, socket] {
            QObject::disconnect(socket, &QIODevice::readyRead, this, nullptr);
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->startServerEncryption();
        });
    }

private:
    static constexpr const char* kDeadline = "greet by";

    /// Tells the one that began it, on its thread.
    template <class Call>
    void tell(Call call) {
        QMetaObject::invokeMethod(m_near, std::move(call), Qt::QueuedConnection);
    }

    /// It went before it was through.
    void drop(QSslSocket* socket) {
        const auto found = m_ids.constFind(socket);
        if (found == m_ids.constEnd())
            return;
        tell([gone = m_told.gone, id = *found] { gone(id); });
        m_ids.erase(found);
        forget(socket);
    }

    /// Closes a socket that is no longer counted.
    void forget(QSslSocket* socket) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }

    void handOn(QSslSocket* socket) {
        const auto found = m_ids.constFind(socket);
        if (found == m_ids.constEnd())
            return; // it went meanwhile
        const quint64 id = *found;
        m_ids.erase(found);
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

    const QSslConfiguration m_tls;
    QObject* const m_near;
    const Told m_told;
    /// The sockets on this thread, each with the id that it was given.
    QHash<QSslSocket*, quint64> m_ids;
};

TlsHandshakes::TlsHandshakes(QSslConfiguration tls, QObject* near, Told told)
    : m_near(near), m_worker(new Worker(std::move(tls), near, std::move(told))) {
    m_thread.setObjectName(QStringLiteral("TLS handshakes"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

TlsHandshakes::~TlsHandshakes() {
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        delete worker;
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void TlsHandshakes::begin(qintptr descriptor, quint64 id, Clock::time_point greetBy) {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, descriptor, id, greetBy] { worker->begin(descriptor, id, greetBy); },
        Qt::QueuedConnection);
}

bool TlsHandshakes::adopt(QTcpSocket& socket, qintptr descriptor) {
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(int(descriptor)); // the socket did not take it
        return false;
    }
    // An answer goes out at once, also when the one before it has not been acknowledged yet: a desk
    // sends a step's requests together and waits for all their answers.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

} // namespace server
