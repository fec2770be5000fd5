#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>

namespace server {

/// Slows down whoever guesses passwords. After a few failed attempts with one operator id, the next
/// attempt must wait, and each further failure doubles the wait, up to a minute. An attempt within the
/// wait is refused without a look at the password, so it costs the server nothing and tells the guesser
/// nothing. Ids that no operator has are counted alike, so that a wait does not tell who exists.
///
/// One table serves every connection of the process. It never sleeps: a connection that waited here
/// would hold a worker, or the write lock, that other desks need.
class FailedSignOns {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kFirstWait{1};
    static constexpr std::chrono::seconds kLongestWait{60};

    /// The table of the process.
    static FailedSignOns& shared();

    /// Whether an attempt with the id may be checked at `now`.
    bool mayTry(const QString& id, Clock::time_point now = Clock::now());
    void failed(const QString& id, Clock::time_point now = Clock::now());
    void succeeded(const QString& id);

private:
    struct Account {
        int failures = 0;
        Clock::time_point lastFailure;
        Clock::time_point waitUntil;
    };

    /// Letter case does not tell ids apart, as it does not at sign-on.
    static QString keyOf(const QString& id) { return id.trimmed().toCaseFolded(); }
    void forgetOld(Clock::time_point now);

    std::mutex m_mutex;
    QHash<QString, Account> m_accounts;
};

} // namespace server
