#pragma once

class ServerRequest;
class SessionContext;

/// Asks for the operator's id and password until the server accepts them or the operator gives up.
class LoginDialog {
public:
    /// True when the operator has signed on; the session then knows who it is.
    [[nodiscard]] static bool Show(SessionContext& session, ServerRequest& request);
};
