#pragma once

#include "protocol/Password.h"

/// Turns a typed password into the text that travels as "PW".
class PasswordEncoder {
public:
    static QString Encode(const QString& password) { return encodePassword(password); }
};
