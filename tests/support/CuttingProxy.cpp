#include "support/CuttingProxy.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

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

    void stall(bool stalled) {
        m_stalled = stalled;
        std::erase_if(m_lines, [](const auto& line) { return !line->desk || !line->server; });
        for (const auto& line : m_lines)
            if (stalled)
                line->silent = true;
            else if (!line->silent)
                line->flush();
    }

    void delay(std::chrono::milliseconds each) { m_delay = each; }

    void throttle(int bytesPerSecond) {
        m_rate = bytesPerSecond;
        if (m_rate > 0 && !m_pace) {
            m_pace = new QTimer(this);
            m_pace->setInterval(kPaceEvery);
            QObject::connect(m_pace, &QTimer::timeout, this, [this] {
                for (const auto& line : m_lines) {
                    if (line->throttled && line->desk && line->server)
                        if (QByteArray bytes = line->server->read(m_rate * kPaceEvery.count() / 1000);
                            !bytes.isEmpty())
                            passOn(line, &Line::toDesk, std::move(bytes));
                }
            });
            m_pace->start();
        }
    }

private:
    /// One desk's connection and the relay's own to the server, with what a stall holds of each way.
    struct Line {
        QPointer<QTcpSocket> desk;
        QPointer<QTcpSocket> server;
        QByteArray toServer;
        QByteArray toDesk;
        /// Stalled once: it passes nothing ever again.
        bool silent = false;
        /// The server's bytes wait in its socket until the relay's pace takes them.
        bool throttled = false;

        void flush() {
            if (silent)
                return;
            if (server->state() == QAbstractSocket::ConnectedState && !toServer.isEmpty())
                server->write(std::exchange(toServer, {}));
            if (desk->state() == QAbstractSocket::ConnectedState && !toDesk.isEmpty())
                desk->write(std::exchange(toDesk, {}));
        }
    };

    /// Each piece goes on once it has been on the line for the delay, however the sockets cut the
    /// bytes up: a timer for the line as a whole would let a piece that has just come go early.
    void passOn(const std::shared_ptr<Line>& line, QByteArray Line::*way, QByteArray bytes) {
        const auto onward = [this, line, way, bytes = std::move(bytes)] {
            if (!line->desk || !line->server)
                return;
            ((*line).*way).append(bytes);
            if (!m_stalled)
                line->flush();
        };
        if (m_delay.count() == 0)
            return onward();
        QTimer::singleShot(m_delay, Qt::PreciseTimer, this, onward);
    }

    void relay(QTcpSocket* desk) {
        desk->setParent(this);
        if (m_proxy.m_refuse) {
            ++m_proxy.m_cuts;
            desk->abort();
            desk->deleteLater();
            return;
        }
        std::erase_if(m_lines, [](const auto& line) { return !line->desk || !line->server; });
        auto* server = new QTcpSocket(this);
        auto line = std::make_shared<Line>(Line{.desk = desk, .server = server});
        m_lines.push_back(line);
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
        const auto pass = [this, line](QByteArray Line::*way, QByteArray bytes) {
            passOn(line, way, std::move(bytes));
        };
        QObject::connect(desk, &QTcpSocket::readyRead, this, [desk, chanceCut, pass] {
            QByteArray bytes = desk->readAll();
            if (!chanceCut())
                pass(&Line::toServer, std::move(bytes));
        });
        QObject::connect(server, &QTcpSocket::connected, this, [this, line] {
            if (!m_stalled)
                line->flush();
        });
        if (m_rate > 0) {
            line->throttled = true;
            server->setReadBufferSize(kThrottledBuffer);
        }
        QObject::connect(server, &QTcpSocket::readyRead, this, [this, server, line, cut, chanceCut, pass] {
            if (line->throttled)
                return;
            const QByteArray bytes = server->readAll();
            if (m_proxy.m_loseAnswer.exchange(false) ||
                (m_proxy.m_loseMarked && bytes.contains(m_proxy.m_marker) &&
                 m_proxy.m_loseMarked.exchange(false))) {
                ++m_proxy.m_cuts;
                return cut();
            }
            if (!chanceCut())
                pass(&Line::toDesk, bytes);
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
    bool m_stalled = false;
    std::chrono::milliseconds m_delay{0};
    static constexpr std::chrono::milliseconds kPaceEvery{50};
    /// What a throttled connection takes from the server before it lets the system hold the rest.
    static constexpr qint64 kThrottledBuffer = 16 * 1024;
    int m_rate = 0;
    QTimer* m_pace = nullptr;
    std::vector<std::shared_ptr<Line>> m_lines;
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

void CuttingProxy::stall(bool stalled) {
    QMetaObject::invokeMethod(
        m_relay, [=, this] { m_relay->stall(stalled); }, Qt::BlockingQueuedConnection);
}

void CuttingProxy::delay(std::chrono::milliseconds each) {
    QMetaObject::invokeMethod(
        m_relay, [=, this] { m_relay->delay(each); }, Qt::BlockingQueuedConnection);
}

void CuttingProxy::throttle(int bytesPerSecond) {
    QMetaObject::invokeMethod(
        m_relay, [=, this] { m_relay->throttle(bytesPerSecond); }, Qt::BlockingQueuedConnection);
}

void CuttingProxy::loseAnswerHolding(const QByteArray& marker) {
    m_marker = marker;
    m_loseMarked = true;
}
