#pragma once

class ServerRequest;
class SessionContext;

/// The help topic of the log-in, which also tells of the choice of a desk.
constexpr int kLogInHelp = 1001;

/// Asks for the operator's id and password until the server accepts them or the operator gives up.
class LoginDialog {
public:
    /// True when the operator has signed on; the session then knows who it is.
    [[nodiscard]] static bool Show(SessionContext& session, ServerRequest& request);
};
