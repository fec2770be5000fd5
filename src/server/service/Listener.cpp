#include "server/service/Listener.h"

#include "server/service/PacedTlsSocket.h"
#include "server/service/ServiceLog.h"

#include <QSslSocket>
#include <QTimer>

namespace server {

Listener::Listener(Ready ready, Log log, std::chrono::milliseconds within)
    : m_ready(std::move(ready)), m_log(std::move(log)), m_within(within) {}

void Listener::incomingConnection(qintptr descriptor) {
    if (!tls) {
        auto* socket = new QTcpSocket(this);
        if (socket->setSocketDescriptor(descriptor))
            handOn(socket);
        else
            delete socket;
        return;
    }

    auto* socket = new PacedTlsSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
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
