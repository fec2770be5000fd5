#include "server/service/ServiceLog.h"

#include "server/frame/LogText.h"

namespace server {
namespace {

/// Lines that one peer may cause in a minute. A desk at work causes a few an hour, and the desks of a
/// building that share an address a few each as they sign on in the morning.
constexpr int kLinesPerMinute = 60;
constexpr std::chrono::minutes kMinute{1};
/// Where a line of the log ends, whatever it holds.
constexpr qsizetype kLongestLine = 1000;

} // namespace

QString peerKey(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        return QHostAddress(v4).toString();
    // One computer on IPv6 commonly holds a whole network of 64 bits, and may take a new address of it
    // for every connection.
    Q_IPV6ADDR bytes = address.toIPv6Address();
    std::fill(std::begin(bytes.c) + 8, std::end(bytes.c), quint8{0});
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

QString addressAndPort(const QHostAddress& address, quint16 port) {
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + address.toString() + "]"
                                                                             : address.toString();
    return host + ":" + QString::number(port);
}

void ServiceLog::operator()(const QString& line) {
    const std::scoped_lock lock(m_mutex);
    write(line);
}

void ServiceLog::about(const QString& peer, const QString& line, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    Share& share = m_shares[peer];
    if (now - share.since >= kMinute) {
        sumUp(peer, share);
        share = {.since = now};
    }
    if (share.lines < kLinesPerMinute) {
        ++share.lines;
        write(line);
    } else {
        ++share.leftOut;
    }
}

void ServiceLog::sumUp(Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    m_shares.removeIf([&](const auto& entry) {
        if (now - entry.value().since < kMinute)
            return false;
        sumUp(entry.key(), entry.value());
        return true;
    });
}

void ServiceLog::write(const QString& line) {
    m_write(logText(line, kLongestLine));
}

void ServiceLog::sumUp(const QString& peer, const Share& share) {
    if (share.leftOut > 0)
        write(QStringLiteral("%1 more lines about %2 were left out").arg(share.leftOut).arg(peer));
}

} // namespace server
