#pragma once

#include <QHash>
#include <QHostAddress>

#include <chrono>

namespace server {

/// Counts the failed sign-ons of each address. After a few, that address must wait before it may try
/// again, and each failure after the wait doubles the next one. Several desks of a building may share
/// one address, so a sign-on that succeeds clears it.
class AddressLimit {
public:
    using Clock = std::chrono::steady_clock;

    AddressLimit(int failures, std::chrono::seconds firstWait)
        : m_failures(failures), m_firstWait(firstWait) {}

    /// Whether the address must still wait.
    bool waiting(const QHostAddress& address, Clock::time_point now = Clock::now()) const;
    /// Counts a failure, and answers whether the address must now wait.
    bool failed(const QHostAddress& address, Clock::time_point now = Clock::now());
    void succeeded(const QHostAddress& address) { m_addresses.remove(key(address)); }

private:
    struct Record {
        int failures = 0;
        Clock::time_point until;
        Clock::time_point last;
    };

    static QString key(const QHostAddress& address);
    /// Forgets addresses that have waited long enough and stayed quiet since, so the table stays small.
    void forget(Clock::time_point now);

    int m_failures;
    std::chrono::seconds m_firstWait;
    QHash<QString, Record> m_addresses;
};

} // namespace server
