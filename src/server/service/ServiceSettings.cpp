#include "server/service/ServiceSettings.h"

#include "server/service/ServiceLog.h"
#include "server/store/Failure.h"

#include <QFileInfo>
#include <QSettings>

namespace server {
namespace {

[[noreturn]] void wrong(const QString& what) {
    fail(QStringLiteral("The service cannot start: %1.").arg(what));
}

/// "127.0.0.1:7000", "[::1]:7000", "localhost:0" or "0.0.0.0:7000".
void readListen(ServiceSettings& settings, const QString& text) {
    const qsizetype colon = text.lastIndexOf(u':');
    bool isNumber = false;
    const uint port = colon < 0 ? 0 : text.mid(colon + 1).toUInt(&isNumber);
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    const QHostAddress address = host.compare("localhost", Qt::CaseInsensitive) == 0
                                     ? QHostAddress(QHostAddress::LocalHost)
                                     : QHostAddress(host);
    if (!isNumber || port > 65535 || address.isNull())
        wrong(QStringLiteral("\"%1\" is not an address and port such as 0.0.0.0:7300").arg(text));
    settings.address = address;
    settings.port = static_cast<quint16>(port);
}

std::chrono::seconds secondsOf(const QSettings& file, const char* name, std::chrono::seconds usual) {
    return std::chrono::seconds(file.value(name, qint64(usual.count())).toLongLong());
}

void readFile(ServiceSettings& settings, const QString& path) {
    if (!QFileInfo::exists(path))
        wrong(QStringLiteral("there is no settings file %1").arg(path));
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        wrong(QStringLiteral("the settings file %1 cannot be read").arg(path));
    if (const QString listen = file.value("listen").toString(); !listen.isEmpty())
        readListen(settings, listen);
    settings.certificateFile = file.value("certificate", settings.certificateFile).toString();
    settings.keyFile = file.value("key", settings.keyFile).toString();
    settings.plain = file.value("plain", settings.plain).toBool();
    settings.readers = std::clamp(file.value("readers", settings.readers).toInt(), 1, 64);
    settings.mostConnections = std::max(1, file.value("connections", settings.mostConnections).toInt());
    settings.mostBeforeSignOn =
        std::max(1, file.value("before-sign-on-per-address", settings.mostBeforeSignOn).toInt());
    settings.idle = secondsOf(file, "idle-seconds", settings.idle);
    settings.sessionKept = secondsOf(file, "session-seconds", settings.sessionKept);
    settings.signOnFailures = std::max(1, file.value("sign-on-failures", settings.signOnFailures).toInt());
    settings.mostUnsentInAll =
        qint64{std::max(1, file.value("unread-mib", int(settings.mostUnsentInAll >> 20)).toInt())} << 20;
}

} // namespace

QString ServiceSettings::where(quint16 realPort) const {
    return addressAndPort(address, realPort);
}

ServiceSettings serviceSettings(const QStringList& arguments) {
    ServiceSettings settings;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& name = arguments[at];
        if (name == "--plain") {
            settings.plain = true;
            continue;
        }
        if (at + 1 == arguments.size())
            wrong(QStringLiteral("\"%1\" needs a value").arg(name));
        const QString& value = arguments[++at];
        if (name == "--settings")
            readFile(settings, value);
        else if (name == "--listen")
            readListen(settings, value);
        else if (name == "--certificate")
            settings.certificateFile = value;
        else if (name == "--key")
            settings.keyFile = value;
        else
            wrong(QStringLiteral("\"%1\" is not one of its arguments").arg(name));
    }
    if (settings.plain && !settings.address.isLoopback())
        wrong("without TLS it listens only on a loopback address, such as 127.0.0.1");
    if (!settings.plain && (settings.certificateFile.isEmpty() || settings.keyFile.isEmpty()))
        wrong("it needs a certificate and its key (--certificate FILE --key FILE)");
    return settings;
}

} // namespace server
