#pragma once

#include <QStringList>

namespace server {

/// `quorvel-library serve`: runs the service in the foreground on the library that `QUORVEL_LIBRARY`
/// names, until SIGTERM or SIGINT. Prints "listening on HOST:PORT" once it takes connections, and logs
/// one line an event on the standard error. Fails in words for the operator.
int serve(const QStringList& arguments);

} // namespace server
