#pragma once

#include "protocol/Reply.h"

#include <optional>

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

    /// Why the last request has no answer, where it has none because the road to the server failed,
    /// in words for the operator; empty when the server answered.
    virtual QString problem() const { return {}; }
};
