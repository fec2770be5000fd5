#include "support/CuttingProxy.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <random>

class CuttingProxy::Relay : public QObject {
public:
    Relay(CuttingProxy& proxy, QString host, quint16 serverPort)
        : m_proxy(proxy), m_host(std::move(host)), m_serverPort(serverPort) {}

    quint16 listen() {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* desk = m_server->nextPendingConnection())
                relay(desk);
        });
        return m_server->serverPort();
    }

    void cutAtRandom(double chance, unsigned seed) {
        m_chance = chance;
        m_random.seed(seed);
    }

private:
    void relay(QTcpSocket* desk) {
        desk->setParent(this);
        if (m_proxy.m_refuse) {
            ++m_proxy.m_cuts;
            desk->abort();
            desk->deleteLater();
            return;
        }
        auto* server = new QTcpSocket(this);
        auto pending = std::make_shared<QByteArray>();
        const auto cut = [desk, server] {
            desk->disconnect();
            server->disconnect();
            desk->abort();
            server->abort();
            desk->deleteLater();
            server->deleteLater();
        };
        const auto chanceCut = [this, cut] {
            if (m_chance > 0 && std::uniform_real_distribution<>(0, 1)(m_random) < m_chance) {
                ++m_proxy.m_cuts;
                cut();
                return true;
            }
            return false;
        };
        QObject::connect(desk, &QTcpSocket::readyRead, this, [desk, server, pending, chanceCut] {
            const QByteArray bytes = desk->readAll();
            if (chanceCut())
                return;
            if (server->state() == QAbstractSocket::ConnectedState)
                server->write(bytes);
            else
                pending->append(bytes);
        });
        QObject::connect(server, &QTcpSocket::connected, this, [server, pending] {
            server->write(*pending);
            pending->clear();
        });
        QObject::connect(server, &QTcpSocket::readyRead, this, [this, desk, server, cut, chanceCut] {
            const QByteArray bytes = server->readAll();
            if (m_proxy.m_loseAnswer.exchange(false) ||
                (m_proxy.m_loseMarked && bytes.contains(m_proxy.m_marker) &&
                 m_proxy.m_loseMarked.exchange(false))) {
                ++m_proxy.m_cuts;
                return cut();
            }
            if (!chanceCut())
                desk->write(bytes);
        });
        QObject::connect(desk, &QTcpSocket::disconnected, this, cut);
        QObject::connect(server, &QTcpSocket::disconnected, this, cut);
        QObject::connect(server, &QTcpSocket::errorOccurred, this, cut);
        server->connectToHost(m_host, m_serverPort);
    }

    CuttingProxy& m_proxy;
    QString m_host;
    quint16 m_serverPort;
    QTcpServer* m_server = nullptr;
    double m_chance = 0;
    std::mt19937 m_random;
};

CuttingProxy::CuttingProxy(const QString& host, quint16 serverPort) : m_thread(std::make_unique<QThread>()) {
    m_relay = new Relay(*this, host, serverPort);
    m_relay->moveToThread(m_thread.get());
    m_thread->start();
    QMetaObject::invokeMethod(
        m_relay, [this] { m_port = m_relay->listen(); }, Qt::BlockingQueuedConnection);
}

CuttingProxy::~CuttingProxy() {
    QMetaObject::invokeMethod(
        m_relay, [this] { delete m_relay; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString CuttingProxy::where() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void CuttingProxy::cutAtRandom(double chance, unsigned seed) {
    QMetaObject::invokeMethod(
        m_relay, [=, this] { m_relay->cutAtRandom(chance, seed); }, Qt::BlockingQueuedConnection);
}

void CuttingProxy::loseAnswerHolding(const QByteArray& marker) {
    m_marker = marker;
    m_loseMarked = true;
}
