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
/// a few lines a minute is left out and then summed up in one line. Its refused attempts at a password
/// have a share of their own, which no other line of the peer's can use up, and the summary counts
/// them apart.
class ServiceLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit ServiceLog(Log write) : m_write(std::move(write)) {}

    /// A line of the service's own.
    void operator()(const QString& line);
    /// A line that `peer` (a `peerKey`, or a name for peers that are not known yet) caused.
    void about(const QString& peer, const QString& line, Clock::time_point now = Clock::now());
    /// A sign-on, change of password or supervisor's signature of `peer` that was refused.
    void refused(const QString& peer, const QString& line, Clock::time_point now = Clock::now());
    /// What many connections of `peer` may meet alike, such as a close for want of a greeting: one line
    /// a minute of each `kind` at most. The first is `line`, at once; those that follow within the
    /// minute are counted, and once it has ended `more` says how many, in place of its "%n", and counts as
    /// the next minute's line.
    void alike(const QString& peer, const QString& kind, const QString& line, const QString& more,
               Clock::time_point now = Clock::now());
    /// Sums up what was left out of the minutes that end before `by`. A sweep that comes at least once
    /// a second and asks for the minutes that end before the next one so counts every line that was
    /// left out within a minute of it.
    void sumUp(Clock::time_point by);
    /// Sums up what was left out of every minute, as the service stops.
    void sumUpAll();

private:
    /// What one peer has caused in the minute since `since`.
    struct Share {
        Clock::time_point since;
        int lines = 0;
        int refusals = 0;
        qint64 linesLeftOut = 0;
        qint64 refusalsLeftOut = 0;
    };
    /// The minute of one kind of `alike` line of one peer.
    struct Alike {
        Clock::time_point since;
        qint64 counted = 0;
        QString more;
    };

    void write(const QString& line);
    /// Writes the line if the peer's share of its kind allows it.
    void share(const QString& peer, const QString& line, bool refusal, Clock::time_point now);
    void sumUp(const QString& peer, const Share& share);
    /// Once its minute has ended, says how many were counted and begins the next; false once there was
    /// none to count, and the kind is done.
    bool sumUp(Alike& alike, Clock::time_point now);

    Log m_write;
    std::mutex m_mutex;
    QHash<QString, Share> m_shares;
    QHash<std::pair<QString, QString>, Alike> m_alike; ///< by peer and kind
};

} // namespace server
