#include "platform/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QString> sectionNamedBy(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype end = text.indexOf(u']');
    if (!text.startsWith(u'[') || end < 0)
        return std::nullopt;
    return text.mid(1, end - 1).trimmed();
}

/// Empty for a line that is no key=value pair.
QString keyNamedBy(const QString& line) {
    return line.contains(u'=') ? line.section(u'=', 0, 0).trimmed() : QString();
}

QString unquoted(const QString& text) {
    const bool isQuoted = text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"');
    return isQuoted ? text.mid(1, text.size() - 2) : text;
}

} // namespace

IniDocument IniDocument::read(const QString& path) {
    IniDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return document;

    const QByteArray bytes = file.readAll();
    document.m_isLatin1 = !bytes.isValidUtf8();
    QString text = document.m_isLatin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    if (text.contains(u"\r\n"))
        document.m_lineEnd = "\r\n";
    document.m_lines = text.remove(u'\r').remove(QChar::Null).split(u'\n');
    if (document.m_lines.last().isEmpty())
        document.m_lines.removeLast();
    return document;
}

bool IniDocument::write(const QString& path) const {
    const QString text = m_lines.join(m_lineEnd) + m_lineEnd;
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(m_isLatin1 ? text.toLatin1() : text.toUtf8()) >= 0 &&
           file.commit();
}

QStringList IniDocument::lines(const QString& section) const {
    QStringList lines;
    for (const qsizetype entry : entriesOf(section))
        lines << m_lines[entry].trimmed();
    return lines;
}

QStringList IniDocument::keys(const QString& section) const {
    QStringList keys;
    for (const qsizetype entry : entriesOf(section)) {
        if (const QString key = keyNamedBy(m_lines[entry]); !key.isEmpty())
            keys << key;
    }
    return keys;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const auto entry = entryOf(section, key);
    if (!entry)
        return std::nullopt;
    return unquoted(m_lines[*entry].section(u'=', 1).trimmed());
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = QString(key + u'=' + value).remove(u'\r').replace(u'\n', u' ');
    if (const auto entry = entryOf(section, key)) {
        m_lines[*entry] = line;
    } else if (const auto heading = headingOf(section)) {
        const QList<qsizetype> entries = entriesOf(section);
        m_lines.insert((entries.isEmpty() ? *heading : entries.last()) + 1, line);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().isEmpty())
            m_lines << QString();
        m_lines << u'[' + section + u']' << line;
    }
}

std::optional<qsizetype> IniDocument::headingOf(const QString& section) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionNamedBy(m_lines[i]); name && sameName(*name, section))
            return i;
    }
    return std::nullopt;
}

QList<qsizetype> IniDocument::entriesOf(const QString& section) const {
    QList<qsizetype> entries;
    const qsizetype first = headingOf(section).value_or(m_lines.size()) + 1;
    for (qsizetype i = first; i < m_lines.size() && !sectionNamedBy(m_lines[i]); ++i) {
        if (const QString text = m_lines[i].trimmed(); !text.isEmpty() && !text.startsWith(u';'))
            entries << i;
    }
    return entries;
}

std::optional<qsizetype> IniDocument::entryOf(const QString& section, const QString& key) const {
    for (const qsizetype entry : entriesOf(section)) {
        if (sameName(keyNamedBy(m_lines[entry]), key))
            return entry;
    }
    return std::nullopt;
}
