#pragma once

#include "server/service/ServiceSettings.h"

namespace server {

/// Files that the service keeps open beside its connections: the library, its journal and its index
/// of the journal on each worker's connection, SQLite's passing files, the log and the rest.
int filesBesideConnections(int readers);

/// The files that the settings need: one for each connection, as many again for connections on their
/// way in or being told that the server is full, and those beside them.
int filesNeeded(const ServiceSettings& settings);

/// How many files the process may open: the soft limit, which it may raise up to the hard one.
struct FileLimit {
    qint64 soft = 0;
    qint64 hard = 0;
};

/// The process's limit, its soft part raised to the hard one first when it is below `needed`.
FileLimit raiseFileLimit(qint64 needed);

} // namespace server
