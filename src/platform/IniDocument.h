#pragma once

#include <QStringList>

#include <optional>

/// The text of an ini file. Names ignore letter case; a value is the rest of its line, commas
/// included; a change leaves the order, the comments and every other line as they are.
class IniDocument {
public:
    /// Reads the file, in UTF-8 or else Latin-1. One that cannot be read gives an empty document.
    static IniDocument read(const QString& path);
    /// Replaces the file, all or nothing, in the encoding and with the line ends that were read.
    bool write(const QString& path) const;

    /// The section's lines without the blanks around them, leaving out empty lines and comments.
    QStringList lines(const QString& section) const;
    QStringList keys(const QString& section) const;
    /// The value without the blanks around it and without one pair of enclosing double quotes.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    std::optional<qsizetype> headingOf(const QString& section) const;
    QList<qsizetype> entriesOf(const QString& section) const;
    std::optional<qsizetype> entryOf(const QString& section, const QString& key) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_isLatin1 = false;
};
