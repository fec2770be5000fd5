#include "platform/FileVersion.h"

#include "platform/IniDocument.h"

std::optional<Version> Version::fromText(const QString& text) {
    Version version;
    const QStringList numbers = text.split(u'.');
    if (numbers.size() != std::ssize(version.parts))
        return std::nullopt;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        bool isNumber = false;
        version.parts[i] = numbers[i].toUShort(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    return version;
}

QString Version::text() const {
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

std::optional<FileVersion> readFileVersion(const QString& path) {
    const IniDocument stamp = IniDocument::read(path);
    const auto version = [&](const char* key) {
        return Version::fromText(stamp.value("Version", key).value_or(QString()));
    };
    const auto file = version("FileVersion");
    const auto product = version("ProductVersion");
    if (!file || !product)
        return std::nullopt;
    return FileVersion{*file, *product};
}

QString systemDirectory() {
    return qEnvironmentVariable("QUORVEL_SYSTEM_DIR", "/usr/lib/quorvel");
}
