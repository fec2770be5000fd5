#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/Link.h"
#include "clientlib/remote/SleepingClock.h"
#include "protocol/Wire.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <vector>

/// The desk's writes whose answer never came, and what became of them, as `protocol/Wire.h` says: each
/// is asked about under its own id, by the operator who sent it, only within the asking time of its
/// first sending; what the server says, or that nobody can tell, waits here as a `Settlement` until the
/// transport hands it on.
class UnansweredWrites {
public:
    explicit UnansweredWrites(SleepingClock::Read clock) : m_clock(clock) {}

    void clear();
    /// The server's horizon, as its latest greeting says.
    void setHorizon(std::chrono::seconds horizon) { m_horizon = horizon; }
    /// Until when a write first sent at `sentAt` may still go out, or be asked about.
    SleepingClock::time_point askableUntil(SleepingClock::time_point sentAt) const;

    void add(const wire::Request& write, const QString& operatorId, SleepingClock::time_point sentAt);
    bool isEmpty() const { return m_unanswered.empty(); }

    /// Hands `link` the questions that are not on their way yet, for `asker`, who is signed on; settles
    /// as cannot tell, without asking, what is another operator's or can no longer be asked.
    void ask(Link& link, const QString& asker);
    /// The questions on their way.
    std::vector<std::shared_future<Delivery>> questions() const;

    /// What the answers that have come said of the road, beside what they settled.
    struct Heard {
        /// False when a question had no answer for a reason that no new connection mends.
        bool mendable = true;
        bool sessionLost = false;
        /// The words of the last question without an answer; empty when there was none.
        QString problem;
    };
    /// Takes the answers of the questions that have come; `learn` sees each first.
    Heard collect(const std::function<void(const Delivery&)>& learn);

    /// The one settlement that says what became of the write can no longer be told. Its reply is
    /// `reply`'s failure, never a success: the server's -97, the late copy's refusal, or -97.
    void cannotTell(const wire::Request& write, Reply reply, const QString& why);
    /// The settlements learnt since the last call, the oldest first.
    std::vector<Settlement> take() { return std::exchange(m_settlements, {}); }

private:
    struct Unanswered {
        wire::Request request;
        QString operatorId; ///< who sent it: only they may learn its answer
        /// When it first went out: it is sent again and asked about only `wire::askingWithin` of this.
        SleepingClock::time_point sentAt;
        /// The settle question on its way, if one is.
        std::optional<Link::Pending> question;
    };

    SleepingClock::Read m_clock;
    std::chrono::seconds m_horizon = wire::kAnswersKeptFor;
    /// The oldest first.
    std::vector<Unanswered> m_unanswered;
    std::vector<Settlement> m_settlements;
};
