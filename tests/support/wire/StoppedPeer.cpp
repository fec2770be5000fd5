#include "support/wire/StoppedPeer.h"

#include "support/wire/RawDesk.h"

StoppedPeer::StoppedPeer(const QUrl& url, Stage stage, const QHostAddress& from)
    : m_stage(stage), m_url(url) {
    m_opened.start();
    if (!from.isNull() && !m_socket.bind(from))
        return;
    const bool tls = url.scheme() == "wss";
    QObject::connect(&m_socket, &QAbstractSocket::connected, &m_socket, [this, tls] {
        m_connected = true;
        if (!tls || m_stage == Stage::Tcp)
            reach();
        else
            m_socket.startClientEncryption();
    });
    QObject::connect(&m_socket, &QSslSocket::encrypted, &m_socket, [this] { reach(); });
    QObject::connect(&m_socket, &QAbstractSocket::readyRead, &m_socket, [this] {
        m_answer += m_socket.readAll();
        if (m_stage == Stage::Upgraded && m_answer.contains("\r\n\r\n"))
            m_reached = m_answer.startsWith("HTTP/1.1 101");
    });
    QObject::connect(&m_socket, &QAbstractSocket::disconnected, &m_socket, [this] {
        if (m_connected && !m_closedAfter)
            m_closedAfter = std::chrono::milliseconds(m_opened.elapsed());
    });
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
}

QByteArray StoppedPeer::upgradeRequest(const QUrl& url) {
    return "GET / HTTP/1.1\r\nHost: " + url.host().toLatin1() + ":" + QByteArray::number(url.port()) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

void StoppedPeer::reach() {
    const QByteArray upgrade = upgradeRequest(m_url);
    switch (m_stage) {
    case Stage::Tcp:
    case Stage::Tls: m_reached = true; return;
    case Stage::HalfUpgrade:
        m_socket.write(upgrade.left(upgrade.size() / 2));
        m_reached = true;
        return;
    case Stage::Upgraded: m_socket.write(upgrade); return; // reached with the server's answer
    }
}

Churn::Churn(const QUrl& url, int peers, int addresses) {
    constexpr int kThreads = 4;
    for (int thread = 0; thread < kThreads; ++thread) {
        m_threads.emplace_back(QThread::create([this, url, peers, addresses, thread] {
            using Stage = StoppedPeer::Stage;
            const Stage stages[] = {Stage::Tcp, Stage::Tls, Stage::HalfUpgrade, Stage::Upgraded};
            const auto make = [&](int n) {
                return std::make_unique<StoppedPeer>(
                    url, stages[n % 4], QHostAddress(QStringLiteral("127.0.4.%1").arg(1 + n % addresses)));
            };
            // This thread's share: every kThreads-th peer.
            std::vector<std::pair<int, std::unique_ptr<StoppedPeer>>> each;
            for (int n = thread; n < peers; n += kThreads)
                each.emplace_back(n, make(n));
            while (!m_done) {
                RawDesk::waitUntil([] { return false; }, std::chrono::milliseconds(10));
                for (auto& [n, peer] : each)
                    if (peer->closed()) {
                        peer = make(n);
                        ++m_opened;
                    }
            }
        }));
        m_threads.back()->start();
    }
}

Churn::~Churn() {
    m_done = true;
    for (const auto& thread : m_threads)
        thread->wait();
}
