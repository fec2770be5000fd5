#pragma once

#include "server/store/Store.h"

namespace server {

/// Where the library lies: `QUORVEL_LIBRARY`, else in the user's data folder.
QString libraryPath();

/// What is checked when a library is opened.
struct LibraryChecks {
    /// SQLite's quick check of the whole file, which finds a damaged page before it spreads.
    bool quick = true;
};

/// Opens a library. Fails, in words for the clerk, when the file is missing, may not be read, is not a
/// library of these programs, is of another version or is damaged, or when a journal beside it belongs
/// to another file. A library that this account can only read opens for reading, and says so in
/// `Store::readOnlyReason`. Until the library has passed these checks nothing is written to it, and a
/// library that fails them is left byte for byte as it was, with its journal beside it.
std::unique_ptr<Store> openLibrary(const QString& path, const LibraryChecks& checks = {});

/// What the full integrity check finds amiss with the library: nothing when it is sound.
QStringList findDamage(Store& db);

/// Opens the library and runs the full integrity check on it, as `findDamage`. What the check finds amiss
/// is not written back, and a journal beside the library that damages it fails as `openLibrary` does.
QStringList checkLibrary(const QString& path);

/// Makes a new library that only its owner can read, and lets `fill` add its first records. The file
/// appears whole or not at all, and never in place of another.
void createLibrary(const QString& path, const std::function<void(Store&)>& fill = {});

/// Puts the backup in the place of the library. The backup must be a sound library of this version, and no
/// program may be using the library. The old library's journal files are removed, so that nothing of it
/// comes back into the backup.
void restoreLibrary(const QString& path, const QString& backup);

/// Removes the journal files beside a library, which SQLite would otherwise replay into whatever file
/// comes to lie there.
void removeJournals(const QString& path);

/// Removes the drafts of new libraries beside this one that processes left when they were killed.
void removeLeftDrafts(const QString& path);

} // namespace server
