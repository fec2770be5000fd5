#pragma once

#include <QStringList>

#include <optional>

/// Runs a program, without a shell and without showing its output, and waits until it has ended.
/// When it cannot be started, the answer is the system's description of the failure.
[[nodiscard]] std::optional<QString> runProcess(const QString& program, const QStringList& arguments);

/// Starts a program in the same way and leaves it running. False when it cannot be started.
bool startProcess(const QString& program, const QStringList& arguments);
