#pragma once

#include <QString>

/// The form in which a typed password travels in "PW". The typed text never leaves the client, and
/// the server keeps only a salted hash of this form.
QString encodePassword(const QString& typed);
