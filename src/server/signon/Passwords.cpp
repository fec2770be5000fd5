#include "server/signon/Passwords.h"

#include "server/store/Failure.h"

#include <sodium.h>

#include <array>

namespace server {
namespace {

void startSodium() {
    if (sodium_init() < 0)
        fail("libsodium cannot start");
}

} // namespace

QString hashPassword(const QString& encoded, HashCost cost) {
    startSodium();
    const bool full = cost == HashCost::Full;
    const QByteArray password = encoded.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.constData(), password.size(),
                              full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                              full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        fail("there is not enough memory to hash a password");
    return QString::fromLatin1(hash.data());
}

bool passwordMatches(const QString& encoded, const QString& hash) {
    startSodium();
    const QByteArray password = encoded.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), password.constData(), password.size()) == 0;
}

} // namespace server
