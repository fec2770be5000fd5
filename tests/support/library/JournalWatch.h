#pragma once

#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

/// Watches the size of the journal beside a library on a thread of its own, every millisecond or two.
class JournalWatch {
public:
    explicit JournalWatch(const QString& library) : m_path(library + "-wal") {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const qint64 now = size();
                qint64 largest = m_largest;
                while (now > largest && !m_largest.compare_exchange_weak(largest, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~JournalWatch() {
        m_stop = true;
        m_thread.join();
    }
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

    qint64 size() const { return QFileInfo(m_path).size(); }
    /// The largest size seen since the last call.
    qint64 takeLargest() { return m_largest.exchange(0); }

private:
    QString m_path;
    std::atomic<qint64> m_largest = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
