#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

/// A relay of TCP connections on loopback that holds back every piece, each way, for a while: a line
/// to a desk in another building, for the tests and benchmarks that must see one. It runs on a thread
/// of its own and ends with it.
class DelayingRelay {
public:
    /// Relays what comes to `port()` on 127.0.0.1 to 127.0.0.1:`serverPort`, each piece `delay` late.
    DelayingRelay(quint16 serverPort, std::chrono::milliseconds delay);
    ~DelayingRelay();
    DelayingRelay(const DelayingRelay&) = delete;
    DelayingRelay& operator=(const DelayingRelay&) = delete;

    quint16 port() const { return m_port; }
    /// The connections that it has taken.
    int connections() const { return m_connections; }

private:
    void run(int listener);

    quint16 m_serverPort;
    std::chrono::milliseconds m_delay;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};
