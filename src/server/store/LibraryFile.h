#pragma once

#include "server/store/Store.h"

namespace server {

/// Where the library lies: `QUORVEL_LIBRARY`, else in the user's data folder.
QString libraryPath();

/// Opens a library. Fails, in words for the operator, when the file is missing or is not a library
/// of this version.
std::unique_ptr<Store> openLibrary(const QString& path);

/// Makes a new library that only its owner can read, and lets `fill` add its first records. The file
/// appears whole or not at all, and never in place of another.
void createLibrary(const QString& path, const std::function<void(Store&)>& fill = {});

} // namespace server
