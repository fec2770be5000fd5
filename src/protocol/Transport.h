#pragma once

#include "protocol/Reply.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

/// A request as a window makes it: its code and its fields.
struct Transaction {
    std::string code;
    Message fields;
};

/// What became of a write whose answer was lost, once the server has said, or can no longer say.
struct Settlement {
    enum class Outcome { Done, NotDone, CannotTell };
    quint64 request = 0; ///< its id, as `Transport::lastUnanswered` gave it
    std::string code;
    Message fields; ///< what it carried, so that the clerk can be told what it did
    Outcome outcome = Outcome::CannotTell;
    Reply reply; ///< with `Done`, the write's own reply
};

/// The road between a program and the library server.
class Transport {
public:
    virtual ~Transport() = default;

    /// Opens the connection. When that fails it answers why, in words for the operator.
    [[nodiscard]] virtual std::optional<QString> open() = 0;

    /// Runs one transaction. Failures are statuses, never exceptions.
    virtual Reply send(std::string_view code, const Message& request) = 0;

    /// Sends requests that rest on no answer of one another at once, and gives their replies in the
    /// same order. Each keeps its own id and its exactly-once road. This default sends them one after
    /// another, as the library of this computer does.
    virtual std::vector<Reply> sendTogether(std::span<const Transaction> calls) {
        std::vector<Reply> replies;
        replies.reserve(calls.size());
        for (const Transaction& call : calls)
            replies.push_back(send(call.code, call.fields));
        return replies;
    }

    /// Where the server is, as the operator may pass it on; empty for the library of this computer.
    virtual QString where() const { return {}; }

    /// Whether the last request went out to the server. False where the road refused it unsent, as
    /// while nobody has signed on again to a server that restarted: then it has changed nothing.
    virtual bool wasSent() const { return true; }

    /// Whether the server has lost the session (it restarted) and nobody has signed on to it again:
    /// until somebody does, every request but a sign-on fails unsent, and nothing without an answer is
    /// asked after.
    virtual bool isSessionLost() const { return false; }
    /// Asks the operator who was signed on for the password, in the window that the road was given,
    /// takes up the same desk again, and then asks what had no answer. True once signed on. It never
    /// runs inside a request: the windows call it from the event loop once the request that met the loss
    /// has returned and been read, and the line tool between two requests.
    virtual bool signOnAgain() { return false; }

    /// The write that the last `send` left without an answer, which the server may have done; 0 when
    /// it had its answer.
    virtual quint64 lastUnanswered() const { return 0; }
    /// Whether any write still waits to be settled.
    virtual bool hasUnanswered() const { return false; }
    /// Asks the server now what became of every write without an answer. False while any stays
    /// unknown; `problem` then says why.
    virtual bool settle() { return true; }
    /// As `settle`, for a desk that asks by itself meanwhile: it takes what has come and sends what is
    /// not asked yet, but waits for nothing, so that asking again and again never holds the windows.
    virtual void settleMeanwhile() { settle(); }
    /// The settlements learned since the last call, the oldest first. The transport never calls up into
    /// the windows: `ServerRequest` hands these on once the request in hand has returned.
    virtual std::vector<Settlement> takeSettlements() { return {}; }

    /// Why the last request has no answer, where it has none because the road to the server failed,
    /// in words for the operator; empty when the server answered.
    virtual QString problem() const { return {}; }
};
