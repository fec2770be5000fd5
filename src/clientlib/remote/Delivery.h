#pragma once

#include "protocol/Reply.h"

#include <QString>

/// What became of a request that the desk handed to its connection to the server: the answer, or why
/// there is none.
struct Delivery {
    /// `Failed`: what a new connection cannot mend (certificate, version, not understood).
    /// `Stopped`: nobody waits for the answer any longer.
    enum class Kind { Answered, SessionLost, Failed, Stopped };
    Kind kind = Kind::Failed;
    Reply reply;
    /// Why there is no answer, in words for the operator.
    QString problem;
    /// What the log adds for whoever looks after the server: the complaints about a certificate.
    QString detail;
};

/// The words for a server at `where` that does not answer at all.
QString noAnswer(const QString& where);
