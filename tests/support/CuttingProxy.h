#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

class QThread;

/// A relay of TCP connections between desks and a server, on a thread of its own, that cuts them
/// when a test says so: a line that fails, as seen from both ends.
class CuttingProxy {
public:
    /// Relays what comes to `port()` on loopback to `host`:`serverPort`.
    CuttingProxy(const QString& host, quint16 serverPort);
    ~CuttingProxy();
    Q_DISABLE_COPY_MOVE(CuttingProxy)

    quint16 port() const { return m_port; }
    /// "127.0.0.1:PORT".
    QString where() const;

    /// The next bytes from the server are dropped and their connection cut, as when the line fails
    /// after the server has the request and before the desk has the answer.
    void loseNextAnswer() { m_loseAnswer = true; }
    /// The same for the first bytes from the server that hold `marker`, as the answer to one request
    /// holds the names of its fields where the wire is not encrypted.
    void loseAnswerHolding(const QByteArray& marker);
    /// While set, every connection is cut as soon as it comes.
    void refuseConnections(bool refuse) { m_refuse = refuse; }
    /// Cuts a connection at each relayed piece with this chance, from the random numbers of `seed`.
    void cutAtRandom(double chance, unsigned seed);
    /// While set, the line passes nothing either way and keeps every connection open. The connections
    /// that it stalled pass nothing ever after, as through a router that has forgotten them; those
    /// made meanwhile go on once it is unset, with what they sent.
    void stall(bool stalled);
    /// Holds what it relays so long each way, as a line to another building does.
    void delay(std::chrono::milliseconds each);
    /// Passes at most so many bytes a second from the server to each desk, as a slow line does; 0
    /// passes all at once. It holds for the connections made after it is set.
    void throttle(int bytesPerSecond);
    /// How many connections it has cut.
    int cuts() const { return m_cuts; }

private:
    class Relay;

    std::unique_ptr<QThread> m_thread;
    Relay* m_relay = nullptr;
    quint16 m_port = 0;
    std::atomic<bool> m_loseAnswer = false;
    /// Set before `m_loseMarked`, and read only while that is set.
    QByteArray m_marker;
    std::atomic<bool> m_loseMarked = false;
    std::atomic<bool> m_refuse = false;
    std::atomic<int> m_cuts = 0;
};
