#pragma once

#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "core/WaitState.h"

/// The name under which the engine's failures are shown.
inline const QString kEngineName = QStringLiteral("modBooking");

/// Sends in the wait state and leaves it, so that whatever the reply brings up finds it off.
inline Status sendWaiting(std::string_view code, const Message& fields = {}) {
    const WaitAll wait;
    return gRequest.Send(code, fields);
}

/// sendWaiting, for a transaction whose every refusal goes to ShowServerError.
inline bool sendWaitingOrShowError(std::string_view code, const Message& fields,
                                   const QString& caller = kEngineName) {
    const Status status = sendWaiting(code, fields);
    ShowServerError(status, code, caller);
    return status == Status::Ok;
}
