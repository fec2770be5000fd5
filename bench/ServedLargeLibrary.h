#pragma once

#include "LargeLibrary.h"
#include "server/service/Certificate.h"
#include "support/wire/ServeProcess.h"

#include <QSslCertificate>
#include <QTemporaryDir>

/// The large library served by a real `quorvel-library serve` with TLS on 127.0.0.1, for desks that
/// speak the wire by hand and trust its certificate.
struct ServedLargeLibrary {
    LargeLibrary library;
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    const QList<QSslCertificate> trusted = QSslCertificate::fromPath(made.certificateFile);
    ServeProcess server{SERVER_PROGRAM, {"--certificate", made.certificateFile, "--key", made.keyFile}};
};
