#include "printing/Paper.h"

#include "core/WaitState.h"

#include <QTextLayout>

namespace {

constexpr double kRuleInches = 0.007;

} // namespace

Paper::Paper(const QString& documentName, QPageLayout::Orientation orientation) : m_job(documentName) {
    QPrinter& printer = m_job.printer();
    printer.setPageOrientation(orientation);
    m_dotsPerInch = printer.logicalDpiY();
    m_size = printer.pageLayout().paintRect(QPageLayout::Inch).size();
    if (m_painter.begin(&printer))
        m_painter.setPen(QPen(Qt::black, kRuleInches * m_dotsPerInch, Qt::SolidLine, Qt::FlatCap));
}

void Paper::setFont(const QFont& font) {
    m_font = QFont(font, &m_job.printer());
    m_metrics = QFontMetricsF(m_font, &m_job.printer());
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

QStringList Paper::wrapped(const QString& text, double width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    QStringList lines;
    const QString plain = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\t', u' ');
    for (const QString& paragraph : plain.split(u'\n')) {
        if (paragraph.isEmpty() || textWidth(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, m_font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * m_dotsPerInch);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

bool Paper::prepareToDraw() {
    for (; m_pagesBegun < m_pageNumber && m_painter.isActive(); ++m_pagesBegun)
        m_job.newPage(m_painter);
    return m_painter.isActive();
}

void Paper::drawText(double x, double y, const QString& text) {
    if (!text.isEmpty() && prepareToDraw())
        m_painter.drawText(QPointF(x * m_dotsPerInch, y * m_dotsPerInch + m_metrics.ascent()), text);
}

void Paper::drawRule(double left, double right, double y) {
    if (prepareToDraw())
        m_painter.drawLine(QPointF(left, y) * m_dotsPerInch, QPointF(right, y) * m_dotsPerInch);
}

void Paper::finish() {
    EndWaitAll();
    m_job.finish(m_painter);
}
