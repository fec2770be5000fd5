#pragma once

#include <QByteArray>

/// Bytes from the system's source of randomness, fit for secrets: session tokens and the desks' ids.
QByteArray randomBytes(qsizetype count);
