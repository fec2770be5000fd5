#include "printing/RecordDocument.h"

namespace {

/// The heading with the empty paragraphs around it, and three lines of its section.
constexpr int kSectionStartLines = 6;

} // namespace

RecordDocument::RecordDocument(const QString& caption, const QString& firstHeading) : Document(caption) {
    title(caption);
    blankLine();
    section(firstHeading);
}

void RecordDocument::heading(const QString& text) {
    keepTogether(kSectionStartLines);
    rule();
    if (!text.isEmpty())
        paragraph(text, Style::Bold);
}

void RecordDocument::section(const QString& text) {
    heading(text);
    blankLine();
}

void RecordDocument::listTable(const Twips& widths, const QStringList& titles,
                               const QList<QStringList>& rows) {
    table(widths, titles, rows);
    blankLine();
}

void RecordDocument::notes(const QList<RecordNote>& notes) {
    if (!notes.isEmpty())
        section("Notes");
    for (const RecordNote& note : notes) {
        keepTogether(2);
        paragraph(note.type + u':', Style::Italic);
        paragraph(note.text);
        blankLine();
    }
}

void RecordDocument::properties(const RecordStamps& stamps) {
    section("Properties");
    paragraph("Created By: " + stamps.createdBy);
    paragraph("Updated By: " + stamps.updatedBy);
    paragraph("Create Date: " + stamps.createDate);
    paragraph("Update Date: " + stamps.updateDate);
    paragraph("Create Location: " + stamps.createLocation);
    paragraph("Update Location: " + stamps.updateLocation);
}
