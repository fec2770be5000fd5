#pragma once

#include <QString>

#include <stdexcept>
#include <string_view>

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

/// A failure of which the clerk is told in its words, such as a library that can only be read. The log
/// gets its reason, which is the words themselves unless it names what the clerk need not see.
struct ClerkFailure : std::runtime_error {
    explicit ClerkFailure(const QString& words, const QString& reason = {})
        : std::runtime_error((reason.isEmpty() ? words : reason).toStdString()), words(words) {}

    QString words;
};

[[noreturn]] inline void failForTheClerk(const QString& words, const QString& reason = {}) {
    throw ClerkFailure(words, reason);
}

/// Fails for a record that the request names and the library does not hold, as one that another
/// workstation has deleted meanwhile.
[[noreturn]] inline void failForUnknownId(std::string_view table, int id) {
    failForTheClerk("What this is about is no longer in the library: another workstation may have deleted "
                    "it. Nothing was done.",
                    QStringLiteral("there is no %1 %2").arg(QString::fromUtf8(table)).arg(id));
}

} // namespace server
