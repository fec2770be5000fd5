#pragma once

#include <QString>
#include <QStringList>

namespace server {

/// A self-signed certificate and its key, for trying the service out before the library has one of
/// its own.
struct MadeCertificate {
    QString certificateFile; ///< server.pem
    QString keyFile;         ///< server.key, readable by its owner only
    QString fingerprint;     ///< SHA-256 of the certificate, as pairs of hex digits with colons
};

/// Writes `folder`/server.pem and `folder`/server.key for the host names and addresses given, else for
/// localhost and 127.0.0.1. Replaces no file; fails in words for the operator.
MadeCertificate makeCertificate(const QString& folder, QStringList names);

/// The SHA-256 fingerprint of a certificate in the form that `makeCertificate` prints.
QString fingerprintOf(const QByteArray& der);

} // namespace server
