#pragma once

#include "server/signon/Passwords.h"
#include "server/store/Store.h"

namespace server {

/// Adds or updates, from the CSV files of a folder, the data that other modules of the library system
/// own: all of it, or none when a row is bad. docs/server.md describes the files.
void importFolder(Store& db, const QString& folder, HashCost cost = HashCost::Full);

} // namespace server
