#pragma once

#include "server/frame/Routes.h"

namespace server {

/// Takes one line for the log. It is never given a password.
using Log = std::function<void(const QString&)>;

/// Answers the transactions of one connection: it checks sign-on and the right, runs the handler in
/// one SQL transaction and turns whatever goes wrong into a status.
class Dispatcher {
public:
    /// Without a log of its own it writes to Qt's.
    explicit Dispatcher(Store& db, Log log = {}, const Routes& routes = libraryRoutes());

    Reply send(std::string_view code, const Message& request);

    Session session;

private:
    void run(std::string_view code, Call& call);

    Store& m_db;
    Log m_log;
    const Routes& m_routes;
};

} // namespace server
