#pragma once

#include "Dice.h"
#include "protocol/Transport.h"

#include <set>

/// Lets a request fail now and then before it reaches the server, as a lock that is held too long does.
class FlakyTransport : public Transport {
public:
    FlakyTransport(Transport& server, unsigned seed) : m_server(server), m_dice(seed) {}

    std::optional<QString> open() override { return m_server.open(); }

    Reply send(std::string_view code, const Message& request) override {
        if (m_dice.oneIn(kRequestsPerFailure)) {
            ++failures;
            return m_dice.oneOf(std::array{Status::OperationFailed, Status::DatabaseError});
        }
        codesSent.emplace(code);
        return m_server.send(code, request);
    }

    std::set<std::string> codesSent;
    int failures = 0;

private:
    static constexpr int kRequestsPerFailure = 40;

    Transport& m_server;
    Dice m_dice;
};
