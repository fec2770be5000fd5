#include "server/service/Certificate.h"

#include "server/store/Failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <memory>

namespace server {
namespace {

constexpr long kValidDays = 825;

template <auto free>
struct Freeing {
    template <typename T>
    void operator()(T* pointer) const {
        free(pointer);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freeing<X509_free>>;
using Memory = std::unique_ptr<BIO, Freeing<BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freeing<X509_EXTENSION_free>>;

[[noreturn]] void cannot(const QString& what) {
    fail(QStringLiteral("The certificate cannot be made: %1.").arg(what));
}

void check(bool done, const char* what) {
    if (!done)
        cannot(QString::fromUtf8(what));
}

/// "DNS:name" for a host name, "IP:address" for an address.
QString alternativeNames(const QStringList& names) {
    QStringList entries;
    for (const QString& name : names) {
        if (name.isEmpty() || name.contains(u',') || (name.contains(u':') && QHostAddress(name).isNull()))
            cannot(QStringLiteral("\"%1\" is neither a host name nor an address").arg(name));
        entries << (QHostAddress(name).isNull() ? "DNS:" : "IP:") + name;
    }
    return entries.join(u',');
}

void addExtension(X509* certificate, int nid, const QString& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.toUtf8().constData()));
    check(extension && X509_add_ext(certificate, extension.get(), -1), "an extension is refused");
}

Certificate selfSigned(EVP_PKEY* key, const QStringList& names) {
    Certificate certificate(X509_new());
    check(certificate != nullptr, "out of memory");
    X509* x = certificate.get();
    check(X509_set_version(x, 2), "version");
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "no random serial number");
    serial[0] &= 0x7F; // positive
    const std::unique_ptr<BIGNUM, Freeing<BN_free>> number(BN_bin2bn(serial, sizeof serial, nullptr));
    check(number && BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(x)), "serial number");
    check(X509_gmtime_adj(X509_getm_notBefore(x), 0) &&
              X509_gmtime_adj(X509_getm_notAfter(x), kValidDays * 86400),
          "validity");
    check(X509_set_pubkey(x, key), "public key");

    X509_NAME* subject = X509_get_subject_name(x);
    const QByteArray commonName = names.first().toUtf8();
    check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.constData()), -1, -1,
                                     0),
          "subject");
    check(X509_set_issuer_name(x, subject), "issuer");

    addExtension(x, NID_subject_alt_name, alternativeNames(names));
    addExtension(x, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(x, NID_key_usage, "critical,digitalSignature");
    addExtension(x, NID_ext_key_usage, "serverAuth");
    check(X509_sign(x, key, EVP_sha256()) > 0, "signing");
    return certificate;
}

QByteArray pem(const std::function<bool(BIO*)>& write) {
    const Memory memory(BIO_new(BIO_s_mem()));
    check(memory && write(memory.get()), "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    return QByteArray(data, size);
}

/// Writes a new file that has its permissions from the start, so a key is never readable by others.
void save(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions))
        cannot(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        cannot(QStringLiteral("%1: %2").arg(path, error));
    }
}

} // namespace

QString fingerprintOf(const QByteArray& der) {
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

MadeCertificate makeCertificate(const QString& folder, QStringList names) {
    if (names.isEmpty())
        names = {"localhost", "127.0.0.1"};
    const QDir dir(folder);
    const MadeCertificate made{.certificateFile = dir.absoluteFilePath("server.pem"),
                               .keyFile = dir.absoluteFilePath("server.key")};
    for (const QString& path : {made.certificateFile, made.keyFile})
        if (QFileInfo::exists(path))
            cannot(QStringLiteral("%1 exists already").arg(path));
    if (!QDir().mkpath(folder))
        cannot(QStringLiteral("the folder %1 cannot be made").arg(folder));

    const Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "no key");
    const Certificate certificate = selfSigned(key.get(), names);

    const QByteArray keyPem = pem([&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    const QByteArray certificatePem =
        pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()) == 1; });
    save(made.keyFile, keyPem, QFile::ReadOwner | QFile::WriteOwner);
    save(made.certificateFile, certificatePem,
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    unsigned char* der = nullptr;
    const int size = i2d_X509(certificate.get(), &der);
    check(size > 0, "DER");
    const QByteArray bytes(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return {made.certificateFile, made.keyFile, fingerprintOf(bytes)};
}

} // namespace server
