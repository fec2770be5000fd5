#pragma once

#include <QString>

class ServerRequest;
class SessionContext;

/// Lets the signed-on operator choose a new password.
class ChangePasswordDialog {
public:
    /// `modules` says where the password holds, for the operator to read.
    static void Show(const SessionContext& session, ServerRequest& request, const QString& modules);
};
