#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <set>

namespace server {

/// The memory that all answers together may hold, server-wide, while they are built and encoded and
/// until their sockets take them. A long answer takes its share as it grows, and waits while the others
/// hold the rest. Of those that wait, the oldest never does, so that one answer always goes on and
/// gives its share back: the budget may be passed by what that one takes. What needs no wait, as a
/// short answer, is bounded by other means and only counts.
class AnswerBudget {
public:
    explicit AnswerBudget(qint64 most) : m_most(most) {}

    /// One answer's share, given back when it goes.
    class Share {
    public:
        explicit Share(AnswerBudget& budget) : m_budget(budget) {}
        ~Share() { resize(0, false); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        /// Holds `bytes` from now on; for more, waits first while the others hold too much, unless
        /// told not to wait: what needs no wait is bounded by other means.
        void resize(qint64 bytes, bool waits = true) { m_budget.resize(*this, bytes, waits); }
        qint64 bytes() const { return m_bytes; }

    private:
        friend class AnswerBudget;
        AnswerBudget& m_budget;
        qint64 m_bytes = 0;
        quint64 m_ticket = 0; ///< its place among the holders that wait; 0 while it holds nothing
    };

    /// What all shares hold now.
    qint64 held() const;
    /// Whether the shares have together held more than `bytes` since the last call, and none holds
    /// anything now: memory that the load left can be given back.
    bool quietAfterMoreThan(qint64 bytes);

private:
    void resize(Share& share, qint64 bytes, bool waits);

    const qint64 m_most;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::set<quint64> m_holders; ///< those that may wait
    quint64 m_lastTicket = 0;
    qint64 m_held = 0;
    qint64 m_takenSinceQuiet = 0;
};

} // namespace server
