#pragma once

#include "protocol/Wire.h"

#include <QString>

#include <memory>
#include <optional>

/// What became of a request that the desk handed to its connection to the server: the answer, or why
/// there is none.
struct Delivery {
    /// `SessionLost`: the server no longer knows the session, and nobody has signed on to it since;
    /// the request was not sent on that connection, or, where it `wentOut` on an earlier one, may have
    /// run before the server lost it.
    /// `Failed`: what a new connection cannot mend (certificate, version, not understood).
    /// `Stopped`: nobody waits for the answer any longer.
    /// `TooLate`: it went out first so long ago that the server may have forgotten it by now, so it is
    /// not sent again; it may have been done, and nobody can tell.
    enum class Kind { Answered, SessionLost, Failed, Stopped, TooLate };
    Kind kind = Kind::Failed;
    Reply reply;
    /// Of the answer to a settle question: what the server said of the write.
    std::optional<Settlement::Outcome> settled;
    /// Why there is no answer, in words for the operator.
    QString problem;
    /// What the log adds for whoever looks after the server: the complaints about a certificate.
    QString detail;
    /// Whether the request ever went out to the server, on any connection. A `SessionLost` one that
    /// never did was not sent: it changed nothing.
    bool wentOut = false;
    /// The server's latest greeting: its horizon and the codes that write.
    std::shared_ptr<const wire::Welcome> greeting;
};

/// The words for a server at `where` that does not answer at all.
QString noAnswer(const QString& where);
