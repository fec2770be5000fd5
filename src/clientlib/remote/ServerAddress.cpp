#include "clientlib/remote/ServerAddress.h"

#include "clientlib/SessionContext.h"
#include "platform/Settings.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

constexpr qsizetype kSha256Bytes = 32;

} // namespace

QString ServerAddress::where() const {
    return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
}

bool ServerAddress::isLoopback() const {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void readHostAndPort(const QString& text, ServerAddress& address) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([^:\s\[\]]+)):(\d{1,5})\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    const int port = match.hasMatch() ? match.captured(3).toInt() : 0;
    if (port < 1 || port > 65535) {
        address.problem = QStringLiteral("The server is set as \"%1\", which is not an address and a "
                                         "port such as library.example.org:7300.")
                              .arg(text);
        return;
    }
    address.host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    address.port = static_cast<quint16>(port);
}

QByteArray readFingerprint(const QString& text) {
    QString hex = text.trimmed();
    // As certificate tools print it: "sha256 Fingerprint=AB:CD:...".
    hex = hex.section(u'=', -1).remove(u':').remove(u' ');
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
    const QByteArray bytes =
        hexDigits.match(hex).hasMatch() ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
    return bytes.size() == kSha256Bytes ? bytes : QByteArray();
}

std::optional<ServerAddress> configuredServer() {
    const Settings settings = SessionContext::settings();
    const QString server = qEnvironmentVariable("QUORVEL_SERVER", settings.text("Server")).trimmed();
    if (server.isEmpty())
        return std::nullopt;

    ServerAddress address;
    readHostAndPort(server, address);
    address.certificate =
        qEnvironmentVariable("QUORVEL_SERVER_CERTIFICATE", settings.text("ServerCertificate"));
    if (const QString pin = settings.text("ServerFingerprint"); !pin.isEmpty()) {
        address.fingerprint = readFingerprint(pin);
        if (address.fingerprint.isEmpty() && address.problem.isEmpty())
            address.problem = QStringLiteral("The server's fingerprint is set as \"%1\", which is not the "
                                             "64 hexadecimal digits of a SHA-256 fingerprint.")
                                  .arg(pin);
    }
    address.plain = settings.flag("ServerPlain");
    return address;
}
