#include "server/service/ServiceLog.h"

#include "server/frame/LogText.h"

namespace server {
namespace {

/// Lines that one peer may cause in a minute. A desk at work causes a few an hour, and the desks of a
/// building that share an address a few each as they sign on in the morning.
constexpr int kLinesPerMinute = 60;
/// Refused attempts at a password that one peer may cause in a minute, beside its other lines: a flood
/// of connections cannot hide them, nor can a flood of them hide the peer's other lines.
constexpr int kRefusalsPerMinute = 60;
constexpr std::chrono::minutes kMinute{1};
/// Where a line of the log ends, whatever it holds.
constexpr qsizetype kLongestLine = 1000;

/// "1 refused sign-on", "2 refused sign-ons".
QString counting(qint64 count, const char* what) {
    return QStringLiteral("%1 %2%3").arg(count).arg(what, count == 1 ? "" : "s");
}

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
    share(peer, line, false, now);
}

void ServiceLog::refused(const QString& peer, const QString& line, Clock::time_point now) {
    share(peer, line, true, now);
}

void ServiceLog::share(const QString& peer, const QString& line, bool refusal, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    Share& share = m_shares[peer];
    if (now - share.since >= kMinute) {
        sumUp(peer, share);
        share = {.since = now};
    }
    int& shown = refusal ? share.refusals : share.lines;
    if (shown < (refusal ? kRefusalsPerMinute : kLinesPerMinute)) {
        ++shown;
        write(line);
    } else {
        ++(refusal ? share.refusalsLeftOut : share.linesLeftOut);
    }
}

void ServiceLog::alike(const QString& peer, const QString& kind, const QString& line, const QString& more,
                       Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    const auto key = std::pair(peer, kind);
    auto found = m_alike.find(key);
    if (found != m_alike.end() && !sumUp(*found, now)) {
        m_alike.erase(found);
        found = m_alike.end();
    }
    if (found == m_alike.end()) {
        m_alike.insert(key, Alike{.since = now, .more = more});
        write(line);
        return;
    }
    ++found->counted;
    found->more = more;
}

bool ServiceLog::sumUp(Alike& alike, Clock::time_point now) {
    if (now - alike.since < kMinute)
        return true;
    if (alike.counted == 0)
        return false;
    write(QString(alike.more).replace("%n", QString::number(alike.counted)));
    alike = {.since = now, .more = alike.more};
    return true;
}

void ServiceLog::sumUp(Clock::time_point by) {
    const std::scoped_lock lock(m_mutex);
    m_alike.removeIf([&](auto entry) { return !sumUp(entry.value(), by); });
    m_shares.removeIf([&](const auto& entry) {
        if (by - entry.value().since < kMinute)
            return false;
        sumUp(entry.key(), entry.value());
        return true;
    });
}

void ServiceLog::sumUpAll() {
    const std::scoped_lock lock(m_mutex);
    for (Alike& alike : m_alike)
        if (alike.counted > 0)
            write(QString(alike.more).replace("%n", QString::number(alike.counted)));
    m_alike.clear();
    for (auto share = m_shares.cbegin(); share != m_shares.cend(); ++share)
        sumUp(share.key(), share.value());
    m_shares.clear();
}

void ServiceLog::write(const QString& line) {
    m_write(logText(line, kLongestLine));
}

void ServiceLog::sumUp(const QString& peer, const Share& share) {
    QStringList counted;
    if (share.refusalsLeftOut > 0)
        counted << counting(share.refusalsLeftOut, "refused sign-on");
    if (share.linesLeftOut > 0)
        counted << counting(share.linesLeftOut, counted.isEmpty() ? "more line" : "other line");
    if (counted.isEmpty())
        return;
    const bool one = share.refusalsLeftOut + share.linesLeftOut == 1;
    write(QStringLiteral("%1 about %2 %3 left out").arg(counted.join(" and "), peer, one ? "was" : "were"));
}

} // namespace server
