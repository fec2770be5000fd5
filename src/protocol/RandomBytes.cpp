#include "protocol/RandomBytes.h"

#include <sodium.h>

#include <stdexcept>

QByteArray randomBytes(qsizetype count) {
    // Once started, libsodium stays so; starting it again is cheap and safe from any thread.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(count));
    return bytes;
}
