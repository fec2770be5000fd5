#pragma once

#include "protocol/Transport.h"

#include <deque>
#include <functional>
#include <map>

/// Records every request, and answers with what the test has scripted. Anything else goes on to the
/// server behind it or, without one, fails the test.
class ScriptedTransport : public Transport {
public:
    struct Request {
        std::string code;
        Message fields;
        /// Which wait for the server it was part of: one request by itself, or a group sent together.
        int wait = 0;
    };

    explicit ScriptedTransport(Transport* server = nullptr) : m_server(server) {}

    /// Answers the next request with this code; several such answers are given in turn.
    void answerOnce(const std::string& code, Reply reply);
    /// Answers every request with this code that has no single answer waiting.
    void answerAlways(const std::string& code, Reply reply);
    void refuseToOpen(const QString& reason) { m_refusal = reason; }
    /// The answer of the next request with this code is lost: it fails as a distant server's does when
    /// the clerk stops waiting, and stays unsettled until the next request or `settle`, which then learn
    /// `outcome`. A write that is done or cannot be told reaches the server; one not done never does.
    void loseAnswerOnce(const std::string& code, Settlement::Outcome outcome = Settlement::Outcome::Done) {
        m_losing = {code, outcome};
    }
    /// While the server cannot be reached, every request and settle question fails on the road.
    void setReachable(bool reachable) { m_reachable = reachable; }
    /// The server restarts and forgets the session: every request but a sign-on fails unsent, and
    /// `problem` says why, until `signOnAgain`, which asks `signsOnAgain` whether the operator gave the
    /// password.
    void loseSession(const QString& problem) { m_sessionLost = problem; }
    std::function<bool()> signsOnAgain;
    /// The next request with this code fails on the road to the server, unsent, and `problem` says why.
    void cutOnce(const std::string& code, const QString& problem) { m_cut = {code, problem, false}; }
    /// The next read with this code reaches the server, and its wait is stopped before the answer: it
    /// fails as a distant server's does when the clerk stops waiting, and `problem` says why.
    void stopOnce(const std::string& code, const QString& problem) { m_cut = {code, problem, true}; }

    const std::vector<Request>& requests() const { return m_requests; }
    /// The codes sent, in order.
    QStringList codes() const;
    /// The same, a group sent together in brackets: "FIND [VALRP PATPRIV]".
    QString waits() const;
    int count(std::string_view code) const;
    /// The fields of the latest request with this code. It fails the test when there was none.
    Message last(std::string_view code) const;
    void forgetRequests() { m_requests.clear(); }

    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;
    /// One after another, as the default does; a request of them that fails on the road leaves its
    /// problem, and whether it was sent, for the whole group, as a line that fails does for a distant
    /// server's.
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override;
    quint64 lastUnanswered() const override { return m_lastUnanswered; }
    bool wasSent() const override { return m_sent; }
    bool isSessionLost() const override { return m_sessionLost.has_value(); }
    bool signOnAgain() override;
    bool hasUnanswered() const override { return m_unanswered.has_value(); }
    bool settle() override;
    std::vector<Settlement> takeSettlements() override { return std::exchange(m_settlements, {}); }
    QString problem() const override { return m_problem; }

private:
    Transport* m_server;
    std::optional<QString> m_refusal;
    /// Why nothing is sent while the session is lost.
    std::optional<QString> m_sessionLost;
    std::map<std::string, std::deque<Reply>> m_once;
    std::map<std::string, Reply> m_always;
    std::vector<Request> m_requests;
    int m_waits = 0;
    bool m_inGroup = false;
    std::pair<std::string, Settlement::Outcome> m_losing;
    bool m_reachable = true;
    struct Cut {
        std::string code;
        QString problem;
        bool sent = false;
    };
    Cut m_cut;
    QString m_problem;
    /// The write whose answer was lost, as the server will settle it.
    std::optional<Settlement> m_unanswered;
    quint64 m_lastUnanswered = 0;
    bool m_sent = true;
    quint64 m_lastId = 0;
    std::vector<Settlement> m_settlements;
};
