#pragma once

#include <QString>

namespace server {

/// How much work a new hash takes to make and to check. The hash itself records it.
enum class HashCost { Full, CheapForTests };

/// A salted Argon2id hash of a password in the form that `encodePassword` gives.
QString hashPassword(const QString& encoded, HashCost cost = HashCost::Full);

bool passwordMatches(const QString& encoded, const QString& hash);

} // namespace server
