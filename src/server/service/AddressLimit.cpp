#include "server/service/AddressLimit.h"

namespace server {
namespace {

constexpr std::chrono::hours kLongestWait{1};
/// An address that has not failed for so long starts afresh.
constexpr std::chrono::hours kForgottenAfter{2};
constexpr qsizetype kForgetAbove = 10'000;

} // namespace

QString AddressLimit::key(const QHostAddress& address) {
    // An IPv4 peer of a dual-stack socket is the same peer as the plain IPv4 address.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

bool AddressLimit::waiting(const QHostAddress& address, Clock::time_point now) const {
    const auto found = m_addresses.constFind(key(address));
    return found != m_addresses.constEnd() && now < found->until;
}

bool AddressLimit::failed(const QHostAddress& address, Clock::time_point now) {
    if (m_addresses.size() > kForgetAbove)
        forget(now);
    Record& record = m_addresses[key(address)];
    if (now - record.last > kForgottenAfter)
        record = {};
    record.last = now;
    const int beyond = ++record.failures - m_failures;
    if (beyond < 0)
        return false;
    const auto wait =
        std::min<Clock::duration>(m_firstWait * (qint64{1} << std::min(beyond, 20)), kLongestWait);
    record.until = now + wait;
    return true;
}

void AddressLimit::forget(Clock::time_point now) {
    m_addresses.removeIf([&](const auto& entry) { return now - entry.value().last > kForgottenAfter; });
}

} // namespace server
