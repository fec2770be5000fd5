#include "clientlib/IniFile.h"

#include "platform/Paths.h"

#include <QFileInfo>

void IniFile::Load(const QString& path) {
    const bool isBareName = !path.contains(u'/') && !path.contains(u'\\');
    m_path = resolvePath(isBareName ? configFolder() + u'/' + path : path);
    m_document = IniDocument::read(m_path);
}

QString IniFile::ReadValue(const QString& key, const QString& fallback) const {
    return m_document.value(m_section, key).value_or(fallback);
}

bool IniFile::WriteValue(const QString& key, const QString& value) {
    if (const QFileInfo file(m_path); m_path.isEmpty() || (file.exists() && !file.isReadable()))
        return false;
    // Someone may have edited the file since it was loaded.
    m_document = IniDocument::read(m_path);
    m_document.setValue(m_section, key, value);
    return m_document.write(m_path);
}
