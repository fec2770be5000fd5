#pragma once

#include <QString>

#include <stdexcept>

namespace server {

/// Ends the work in hand and undoes it. A transaction then answers `Status::OperationFailed`, and
/// the reason goes to the log.
[[noreturn]] inline void fail(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

/// A failure of SQLite itself, with its result code.
struct SqlFailure : std::runtime_error {
    SqlFailure(const QString& reason, int code) : std::runtime_error(reason.toStdString()), code(code) {}

    int code; ///< SQLite's primary result code.
};

/// A failure of which the clerk is told in these words, such as a library that can only be read.
struct ClerkFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void failForTheClerk(const QString& words) {
    throw ClerkFailure(words.toStdString());
}

} // namespace server
