#pragma once

#include "printing/Paper.h"
#include "printing/PrintFormat.h"

/// Prints text line by line in given formats, and keeps the limits of the page. Lengths are inches.
class LinePrinter {
public:
    explicit LinePrinter(const QString& documentName) : m_paper(documentName) {}

    /// Comes first. The one margin serves all four sides.
    void SetupPrinterPage(double margin, bool numberPages);
    void PrintText(const PrintFormat& format, const QString& text);
    /// They are as high as a line in the font used last.
    void PrintBlankLines(int count);
    /// Starts a new page when the bottom limit is near.
    void CheckPageBreak();
    void EndPrinterDoc() { m_paper.finish(); }

    double left() const { return m_margin; }
    double right() const { return m_paper.width() - m_margin; }
    double bottom() const { return m_paper.height() - m_margin; }
    /// The top of the line that is printed next.
    double y() const { return m_y; }
    Paper& paper() { return m_paper; }

private:
    void put(double x, const QString& text);
    void endLine();
    void newPage();
    /// Prints all the lines of the text but the last, and answers that.
    QString printLeadingLines(const QString& text, double x, double width);
    /// The text's longest beginning that is narrower; empty when not even one character is.
    QString leadingPart(const QString& text, double width) const;

    Paper m_paper;
    double m_margin = 0;
    bool m_numberPages = false;
    double m_y = 0;
    double m_lineHeight = 0; ///< Of the tallest text on the open line.
};
