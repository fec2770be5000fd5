#pragma once

#include "protocol/Reply.h"

#include <functional>
#include <optional>

/// What became of a request whose answer had been lost, once the server has said.
struct Settlement {
    quint64 ticket = 0; ///< as `Transport::lastUnsettled` gave it
    std::string code;
    /// Its real answer; -97 when it was not done, which changed nothing.
    Reply reply;
};

/// The road between a program and the library server: one connection, one transaction at a time.
class Transport {
public:
    virtual ~Transport() = default;

    /// Opens the connection. When that fails it answers why, in words for the operator.
    [[nodiscard]] virtual std::optional<QString> open() = 0;

    /// Runs one transaction. Failures are statuses, never exceptions.
    virtual Reply send(std::string_view code, const Message& request) = 0;

    /// Where the server is, as the operator may pass it on; empty for the library of this computer.
    virtual QString where() const { return {}; }

    /// The request that the last `send` left without an answer, which the server may have run; 0 when
    /// it had its answer. Before anything else is sent, the server is asked what became of it.
    virtual quint64 lastUnsettled() const { return 0; }
    /// Asks the server now what became of every request without an answer. False while it cannot say.
    virtual bool settle() { return true; }
    /// Told each settlement, before anything else is sent. It answers true when what waits to be sent
    /// may rest on what the settled request changed: that then fails unsent.
    using Settled = std::function<bool(const Settlement&)>;
    virtual void setSettled(Settled) {}

    /// Why the last request has no answer, where it has none because the road to the server failed,
    /// in words for the operator; empty when the server answered.
    virtual QString problem() const { return {}; }
};
