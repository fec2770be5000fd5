#pragma once

#include <QString>

#include <stdexcept>

namespace server {

/// Ends the work in hand and undoes it. A transaction then answers `Status::OperationFailed`, and
/// the reason goes to the log.
[[noreturn]] inline void fail(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

} // namespace server
