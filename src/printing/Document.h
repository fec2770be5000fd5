#pragma once

#include "printing/Paper.h"

#include <QDateTime>

/// A flow of paragraphs, rules and tables, from the top of the first page on. Every text is plain: a line
/// break in it starts a new line of its paragraph or cell.
class Document {
public:
    enum class Style { Regular, Bold, Italic };
    using Twips = QList<int>;

    explicit Document(const QString& name, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    /// The size of all that follows.
    void setPoints(int points);
    void paragraph(const QString& text, Style style = Style::Regular);
    void blankLine(int count = 1);
    void title(const QString& text);
    /// A line across the page, and an empty paragraph.
    void rule();

    /// Rows without rules, under bold titles if there are any; these stand on each of its pages. A row
    /// stays on one page where it can. A table wider than the page is scaled to fit it.
    void table(const Twips& widths, const QStringList& titles, const QList<QStringList>& rows);
    /// Starts a new page unless so many more lines fit on this one.
    void keepTogether(int lines);

    /// Adds a gap, the closing lines and the time of printing, and sends the document off. The gap shrinks
    /// where that saves a sheet.
    void finish(int gap, QStringList closingLines = {});

    /// "03/07/2024  09:05 AM"; empty for an invalid time.
    static QString stampText(const QDateTime& time);

private:
    using Cells = QList<QStringList>; ///< The lines of each cell of a row.

    void use(Style style);
    double textWidth() const;
    bool fits(qsizetype lines) const;
    void newPage();
    QList<double> columnWidths(const Twips& widths) const;
    Cells wrap(const QStringList& texts, const QList<double>& widths) const;
    void drawRow(const Cells& cells, const QList<double>& widths);

    Paper m_paper;
    int m_points = 0;
    double m_y = 0;
};
