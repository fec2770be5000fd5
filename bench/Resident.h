#pragma once

#include "server/store/Failure.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

/// All that a running process has in memory, the shared libraries' pages included, in MiB.
inline double residentMiB(qint64 processId) {
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    status.open(QFile::ReadOnly);
    const auto found = QRegularExpression(R"(VmRSS:\s*(\d+) kB)").match(QString(status.readAll()));
    if (!found.hasMatch())
        server::fail("the program is not running");
    return found.captured(1).toDouble() / 1024;
}

/// The highest of a process's memory, in MiB, looked at every few milliseconds until it is stopped.
class PeakMemory {
public:
    explicit PeakMemory(qint64 processId)
        : m_thread([this, processId] {
              while (!m_done) {
                  m_peak = std::max(m_peak.load(), residentMiB(processId));
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~PeakMemory() { stop(); }
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    double stop() {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_peak;
    }

private:
    std::atomic<bool> m_done = false;
    std::atomic<double> m_peak = 0;
    std::thread m_thread;
};
