#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>

namespace server {

/// Slows down whoever guesses passwords, by some key: an operator id or an address. After a few
/// failed attempts with one key, the next must wait, and each further failure doubles the wait, up to
/// the longest. A success starts afresh, and so does a quiet spell. It never sleeps: whoever waited
/// here would hold what other desks need. Any thread may use it.
class BackOff {
public:
    using Clock = std::chrono::steady_clock;

    struct Rule {
        int freeFailures;               ///< failures before the first wait
        std::chrono::seconds firstWait; ///< each further failure doubles it
        std::chrono::seconds longestWait;
        std::chrono::seconds forgottenAfter; ///< a key without failures so long starts afresh
    };

    explicit BackOff(Rule rule) : m_rule(rule) {}

    /// Whether the key must still wait.
    bool waiting(const QString& key, Clock::time_point now = Clock::now()) const;
    /// How many attempts with the key may be under way at once, so that attempts made at once meet
    /// the limits of attempts made in turn: none while it waits, else the failures that are left
    /// before the next wait, and at least one.
    int allowance(const QString& key, Clock::time_point now = Clock::now()) const;
    /// The failures that count towards the key's next wait.
    int failures(const QString& key, Clock::time_point now = Clock::now()) const;
    /// Whether the key's last attempt was right, and not long ago: a key that has shown a right
    /// password may have several attempts under way at once, as the desks of a building that share an
    /// address sign on in the morning.
    bool rightLately(const QString& key, Clock::time_point now = Clock::now()) const;
    void failed(const QString& key, Clock::time_point now = Clock::now());
    void succeeded(const QString& key, Clock::time_point now = Clock::now());

private:
    struct Record {
        int failures = 0;
        Clock::time_point last;
        Clock::time_point until;
        bool right = false; ///< the last attempt was right, which leaves no failures
    };

    /// Keeps the table small: forgets the quiet keys, then those that are not waiting.
    void forget(Clock::time_point now);

    const Rule m_rule;
    mutable std::mutex m_mutex;
    QHash<QString, Record> m_records;
};

} // namespace server
