#pragma once

#include "server/frame/Dispatcher.h"

#include <QHash>
#include <QHostAddress>

#include <chrono>
#include <mutex>

namespace server {

/// The key by which the service counts what one peer does: its address, the same for an IPv4 peer of
/// a socket that also takes IPv6; for IPv6, the network of the address's first 64 bits.
QString peerKey(const QHostAddress& address);
/// An address and port as the log shows them: an IPv6 address in brackets, so that the port stands
/// apart from it.
QString addressAndPort(const QHostAddress& address, quint16 port);

/// The service's log, one line an event, from any thread. Every line is escaped and cut short, so
/// that a peer can neither forge a line nor fill the disk through it; and what one peer causes beyond
/// a few lines a minute is left out and then summed up in one line.
class ServiceLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit ServiceLog(Log write) : m_write(std::move(write)) {}

    /// A line of the service's own.
    void operator()(const QString& line);
    /// A line that `peer` (a `peerKey`, or a name for peers that are not known yet) caused.
    void about(const QString& peer, const QString& line, Clock::time_point now = Clock::now());
    /// Sums up what was left out of the minutes that have ended.
    void sumUp(Clock::time_point now = Clock::now());

private:
    /// What one peer has caused in the minute since `since`.
    struct Share {
        Clock::time_point since;
        int lines = 0;
        qint64 leftOut = 0;
    };

    void write(const QString& line);
    void sumUp(const QString& peer, const Share& share);

    Log m_write;
    std::mutex m_mutex;
    QHash<QString, Share> m_shares;
};

} // namespace server
