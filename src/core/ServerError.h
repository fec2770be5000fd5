#pragma once

#include "protocol/Status.h"

#include <QString>

#include <string_view>

/// The common answer to a status that its sender does not handle: the system error window, a warning,
/// the end of the program, or nothing. `caller` names the window that sent `code`.
/// Answers whether the operator was shown anything.
bool ShowServerError(Status status, std::string_view code, const QString& caller = {});

/// ShowServerError, with a warning that names the status where that has nothing to say.
void showServerFailure(Status status, std::string_view code, const QString& caller = {});

/// What the clerk is told of a search that `gRequest` sent and that failed: the server's own words where
/// it gave some, as for an answer too large to send, or why the road to the server failed; otherwise the
/// status.
QString searchFailureText(Status status);

/// Sends the request that has been built on `gRequest`. A refusal goes to ShowServerError and gives false.
bool sendOrShowError(std::string_view code, const QString& caller = {});
