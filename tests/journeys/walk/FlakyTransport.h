#pragma once

#include "Dice.h"
#include "protocol/Transport.h"

#include <set>

/// Lets a request fail now and then before it reaches the server, as a lock that is held too long does.
class FlakyTransport : public Transport {
public:
    /// One request in `requestsPerFailure` fails.
    FlakyTransport(Transport& server, unsigned seed, int requestsPerFailure)
        : m_server(server), m_dice(seed), m_requestsPerFailure(std::max(1, requestsPerFailure)) {}

    std::optional<QString> open() override { return m_server.open(); }

    Reply send(std::string_view code, const Message& request) override {
        m_failedHere = m_dice.oneIn(m_requestsPerFailure);
        if (m_failedHere) {
            ++failures;
            return m_dice.oneOf(std::array{Status::OperationFailed, Status::DatabaseError});
        }
        codesSent.emplace(code);
        return m_server.send(code, request);
    }

    // A group goes one by one through `send`, so that each of it may fail alone.
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override {
        return Transport::sendTogether(calls);
    }

    // A request that failed here was refused as by the server: it was answered, with no road problem.
    QString where() const override { return m_server.where(); }
    bool wasSent() const override { return m_failedHere || m_server.wasSent(); }
    quint64 lastUnanswered() const override { return m_failedHere ? 0 : m_server.lastUnanswered(); }
    bool isSessionLost() const override { return m_server.isSessionLost(); }
    bool signOnAgain() override { return m_server.signOnAgain(); }
    bool hasUnanswered() const override { return m_server.hasUnanswered(); }
    bool settle() override { return m_server.settle(); }
    void settleMeanwhile() override { m_server.settleMeanwhile(); }
    std::vector<Settlement> takeSettlements() override { return m_server.takeSettlements(); }
    QString problem() const override { return m_failedHere ? QString() : m_server.problem(); }

    std::set<std::string> codesSent;
    int failures = 0;

private:
    Transport& m_server;
    Dice m_dice;
    int m_requestsPerFailure;
    bool m_failedHere = false;
};
