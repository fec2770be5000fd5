#pragma once

#include "server/frame/BackOff.h"

namespace server {

/// The failed attempts of each operator id, known or not, over every connection of the process: after
/// three, the next must wait a second, and each further failure doubles the wait, up to a minute. An
/// attempt within the wait is refused without a look at the password, so it costs the server nothing
/// and tells the guesser nothing. The service lets no more attempts with one id be under way at once
/// than its allowance, so that attempts sent at once meet the same limits.
BackOff& failedSignOns();

/// The key of an id: letter case and spaces around it do not tell ids apart, as they do not at sign-on.
inline QString signOnKey(const QString& id) {
    return id.trimmed().toCaseFolded();
}

} // namespace server
