#include "server/signon/SignOnLimits.h"

namespace server {
namespace {

/// An account whose last failure lies this far back starts afresh.
constexpr std::chrono::hours kMemory{1};
/// Beyond this many accounts the table forgets those that are not waiting.
constexpr qsizetype kMostAccounts = 10'000;

} // namespace

FailedSignOns& FailedSignOns::shared() {
    static FailedSignOns table;
    return table;
}

bool FailedSignOns::mayTry(const QString& id, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_accounts.constFind(keyOf(id));
    return found == m_accounts.cend() || now >= found->waitUntil;
}

void FailedSignOns::failed(const QString& id, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    if (m_accounts.size() >= kMostAccounts)
        forgetOld(now);
    Account& account = m_accounts[keyOf(id)];
    if (now - account.lastFailure > kMemory)
        account.failures = 0;
    account.lastFailure = now;
    if (++account.failures < kFreeFailures)
        return;
    const int doublings = std::min(account.failures - kFreeFailures, 6);
    account.waitUntil = now + std::min<Clock::duration>(kFirstWait * (1 << doublings), kLongestWait);
}

void FailedSignOns::succeeded(const QString& id) {
    const std::scoped_lock lock(m_mutex);
    m_accounts.remove(keyOf(id));
}

void FailedSignOns::forgetOld(Clock::time_point now) {
    m_accounts.removeIf([&](const auto& entry) {
        return now >= entry.value().waitUntil || now - entry.value().lastFailure > kMemory;
    });
}

} // namespace server
