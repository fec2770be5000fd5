#pragma once

#include "platform/IniDocument.h"

/// Reads and writes one ini file, a section at a time.
class IniFile {
public:
    /// Makes the object hold that file; a bare name means the user's settings folder. A file that is
    /// missing or unreadable reads as empty.
    void Load(const QString& path);
    void SelectSection(const QString& name) { m_section = name; }

    /// The selected section's lines, without empty ones and comments.
    QStringList SectionText() const { return m_document.lines(m_section); }
    QStringList SectionKeys() const { return m_document.keys(m_section); }
    QString ReadValue(const QString& key, const QString& fallback = {}) const;

    /// Writes the value to the file at once; false when the file cannot be written.
    bool WriteValue(const QString& key, const QString& value);

private:
    QString m_path;
    QString m_section;
    IniDocument m_document;
};

/// "media.ini".
inline IniFile gIni;
