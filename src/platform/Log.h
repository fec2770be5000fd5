#pragma once

#include <QString>

/// The log that both programs share, in the user's state folder.
QString logFilePath();

/// Adds one line, with the time and the program's name. A log that cannot be written stops nothing.
void writeLog(const QString& text);

/// From now on warnings (`qWarning`) go to the log too.
void logWarnings();
