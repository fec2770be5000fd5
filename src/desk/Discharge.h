#pragma once

#include "protocol/Reply.h"

#include <optional>

/// Whether the operator may discharge. One who may not is told so.
bool checkDischargeRight();

/// Sends the discharge of what the fields name, and shows the requester's note and the status alerts.
/// Answers the server's reply; nothing after a refusal, which is shown.
std::optional<Reply> sendDischarge(Message fields, const QString& requesterName, const QString& caller);
