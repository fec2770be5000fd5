#pragma once

#include <QString>

/// The folder of the running program, beside which its data lies.
QString programFolder();

/// Pretends that the program lies in another folder, for tests. An empty text ends that.
void setProgramFolder(const QString& folder);

/// The path as this file system spells it: backslashes separate folders, and a name that exists only
/// in another letter case takes that spelling. What does not exist stays as it is written.
QString resolvePath(const QString& path);

/// The resolved path of something in the program's folder: `programPath("media/media.ini")`.
QString programPath(const QString& relativePath);

/// Whether the path, once resolved, names a file.
bool fileExists(const QString& path);

/// The user's folder for settings. It may not exist yet.
QString configFolder();

/// The user's folder for logs. It may not exist yet.
QString stateFolder();
