#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

QString writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("Cannot write " + path.toStdString());
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeRecordingProgram(const QString& path) {
    writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$(printf '[%s]' \"$@\")\" >> \"$0.log\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

QString pdfText(const QString& path) {
    QProcess converter;
    converter.start("pdftotext", {"-layout", path, "-"});
    if (!converter.waitForFinished() || converter.exitCode() != 0)
        throw std::runtime_error("Cannot read " + path.toStdString());
    return QString::fromUtf8(converter.readAllStandardOutput());
}
