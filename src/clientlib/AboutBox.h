#pragma once

class SessionContext;

/// Shows the program's name and version.
class AboutBox {
public:
    static void Show(const SessionContext& session);
};
