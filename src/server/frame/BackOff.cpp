#include "server/frame/BackOff.h"

namespace server {
namespace {

/// Beyond this many keys the table forgets some.
constexpr qsizetype kMostKeys = 10'000;

} // namespace

bool BackOff::waiting(const QString& key, Clock::time_point now) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_records.constFind(key);
    return found != m_records.cend() && now < found->until;
}

int BackOff::allowance(const QString& key, Clock::time_point now) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_records.constFind(key);
    if (found == m_records.cend())
        return m_rule.freeFailures;
    if (now < found->until)
        return 0;
    const int counted = now - found->last > m_rule.forgottenAfter ? 0 : found->failures;
    return std::max(1, m_rule.freeFailures - counted);
}

int BackOff::failures(const QString& key, Clock::time_point now) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_records.constFind(key);
    return found == m_records.cend() || now - found->last > m_rule.forgottenAfter ? 0 : found->failures;
}

bool BackOff::rightLately(const QString& key, Clock::time_point now) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_records.constFind(key);
    return found != m_records.cend() && found->right && now - found->last <= m_rule.forgottenAfter;
}

void BackOff::failed(const QString& key, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    if (m_records.size() >= kMostKeys)
        forget(now);
    Record& record = m_records[key];
    if (now - record.last > m_rule.forgottenAfter)
        record = {};
    record.last = now;
    record.right = false;
    const int beyond = ++record.failures - m_rule.freeFailures;
    if (beyond >= 0)
        record.until = now + std::min<Clock::duration>(m_rule.firstWait * (qint64{1} << std::min(beyond, 20)),
                                                       m_rule.longestWait);
}

void BackOff::succeeded(const QString& key, Clock::time_point now) {
    const std::scoped_lock lock(m_mutex);
    if (m_records.size() >= kMostKeys)
        forget(now);
    m_records[key] = {.last = now, .right = true};
}

void BackOff::forget(Clock::time_point now) {
    m_records.removeIf([&](const auto& entry) { return now - entry.value().last > m_rule.forgottenAfter; });
    if (m_records.size() >= kMostKeys)
        m_records.removeIf([&](const auto& entry) { return now >= entry.value().until; });
}

} // namespace server
