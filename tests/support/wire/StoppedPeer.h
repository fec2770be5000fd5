#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSslSocket>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

/// A peer that connects and stops at one stage of its way to a greeting, as a careless or hostile one
/// does, and notes when the server closes it. It waits for nothing, so that many go at once on the
/// event loop of the thread that makes them.
class StoppedPeer {
public:
    enum class Stage {
        Tcp,         ///< connected, and nothing sent; not even TLS begun
        Tls,         ///< through TLS, and nothing sent; as `Tcp` without TLS
        HalfUpgrade, ///< half the WebSocket handshake sent
        Upgraded,    ///< through the WebSocket handshake, and no greeting sent
    };

    /// Connects to "ws://HOST:PORT", or "wss://" with no look at the certificate; from the local address
    /// `from`, when one is given (every 127.x.y.z is this computer).
    StoppedPeer(const QUrl& url, Stage stage, const QHostAddress& from = {});

    /// What a desk sends to upgrade its connection to the server at `url`, whole.
    static QByteArray upgradeRequest(const QUrl& url);

    /// Whether it has reached its stage; a peer that the server closes before it is closed all the same.
    bool reached() const { return m_reached; }
    bool closed() const { return m_closedAfter.has_value(); }
    /// From the peer's making, before it connects, until the server closed the connection; nothing
    /// while it is open, or when it never opened.
    std::optional<std::chrono::milliseconds> closedAfter() const { return m_closedAfter; }

private:
    void reach();

    QSslSocket m_socket;
    Stage m_stage;
    QUrl m_url;
    QElapsedTimer m_opened;
    QByteArray m_answer;
    bool m_connected = false;
    bool m_reached = false;
    std::optional<std::chrono::milliseconds> m_closedAfter;
};

/// Peers stopped before their greeting, each opened again as soon as the server has closed it, on
/// threads of their own until the churn ends: every stage in turn, from `addresses` addresses
/// (127.0.4.1 and on). Their own side of TLS takes time too, so that one thread would not keep up.
class Churn {
public:
    Churn(const QUrl& url, int peers, int addresses);
    ~Churn();
    Churn(const Churn&) = delete;
    Churn& operator=(const Churn&) = delete;

    /// Those that were opened again so far.
    int opened() const { return m_opened; }

private:
    std::atomic<bool> m_done = false;
    std::atomic<int> m_opened = 0;
    std::vector<std::unique_ptr<QThread>> m_threads;
};
