#pragma once

#include "clientlib/remote/RemoteTransport.h"

/// Asks the operator who is signed on for the password once more, when the library server has
/// restarted and forgotten the desk. The operator and the desk stay, and so do the open windows.
class SignOnAgainDialog {
public:
    /// True when the server has taken the password; false when the operator gave up.
    [[nodiscard]] static bool Show(const QString& operatorId, const RemoteTransport::SignOn& signOn);
};
