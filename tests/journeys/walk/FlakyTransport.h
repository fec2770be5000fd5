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
        if (m_dice.oneIn(m_requestsPerFailure)) {
            ++failures;
            return m_dice.oneOf(std::array{Status::OperationFailed, Status::DatabaseError});
        }
        codesSent.emplace(code);
        return m_server.send(code, request);
    }

    std::set<std::string> codesSent;
    int failures = 0;

private:
    Transport& m_server;
    Dice m_dice;
    int m_requestsPerFailure;
};
