#pragma once

#include <QString>

class SessionContext;

/// Shows who is signed on, where and since when.
class LoginInfoDialog {
public:
    static void Show(const SessionContext& session, const QString& location);
};
