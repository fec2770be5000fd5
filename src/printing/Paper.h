#pragma once

#include "platform/PrintJob.h"

#include <QPainter>

/// The pages of one document. Lengths are inches, counted from the top left of the printable area.
/// When the printer is missing or fails, drawing does nothing and `finish` gives the one warning.
class Paper {
public:
    explicit Paper(const QString& documentName, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }

    void setFont(const QFont& font);
    double textWidth(const QString& text) const { return m_metrics.horizontalAdvance(text) / m_dotsPerInch; }
    double lineHeight() const { return m_metrics.lineSpacing() / m_dotsPerInch; }
    /// The text's lines, broken between words where possible so that none is wider. There is at least one.
    QStringList wrapped(const QString& text, double width) const;

    /// One line of text, by its top left corner.
    void drawText(double x, double y, const QString& text);
    void drawRule(double left, double right, double y);

    int pageNumber() const { return m_pageNumber; }
    /// The page comes into being with the first thing drawn on it, so no document ends in a blank one.
    void newPage() { ++m_pageNumber; }

    /// Leaves the wait state and sends the document off.
    void finish();

private:
    /// Turns to the current page. False when nothing can be drawn.
    bool prepareToDraw();

    PrintJob m_job;
    QPainter m_painter;
    double m_dotsPerInch = 1;
    QSizeF m_size;
    QFont m_font;
    QFontMetricsF m_metrics{m_font};
    int m_pageNumber = 1;
    int m_pagesBegun = 1;
};
