#pragma once

#include "printing/Document.h"
#include "printing/RecordSheet.h"

/// The blocks that the prints of single records are built from.
class RecordDocument : public Document {
public:
    /// Begins with the title and the first section.
    RecordDocument(const QString& caption, const QString& firstHeading);

    /// A rule and a bold heading, kept on one page with the beginning of what follows.
    void heading(const QString& text);
    /// The heading and an empty paragraph.
    void section(const QString& text);

    /// Each is followed by an empty paragraph.
    void labelTable(const Twips& widths, const QList<QStringList>& rows) { listTable(widths, {}, rows); }
    void listTable(const Twips& widths, const QStringList& titles, const QList<QStringList>& rows);

    /// The section "Notes", if there are any.
    void notes(const QList<RecordNote>& notes);
    /// The section "Properties".
    void properties(const RecordStamps& stamps);
};
