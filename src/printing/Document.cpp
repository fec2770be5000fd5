#include "printing/Document.h"

#include "platform/Appearance.h"
#include "platform/Formats.h"
#include "protocol/ServerTime.h"

#include <numeric>

namespace {

constexpr int kTitlePoints = 16;
constexpr int kBodyPoints = 10;
constexpr double kTwipsPerInch = 1440;

// In inches. The margin lies inside the printable area.
constexpr double kMargin = 0.35;
constexpr double kColumnGap = 0.06;

qsizetype lineCount(const QList<QStringList>& cells) {
    qsizetype count = 1;
    for (const QStringList& lines : cells)
        count = std::max(count, lines.size());
    return count;
}

} // namespace

Document::Document(const QString& name, QPageLayout::Orientation orientation)
    : m_paper(name, orientation), m_y(kMargin) {
    setPoints(kBodyPoints);
}

void Document::setPoints(int points) {
    m_points = points;
    use(Style::Regular);
}

void Document::use(Style style) {
    QFont font = namedFont("Arial", m_points, style == Style::Bold);
    font.setItalic(style == Style::Italic);
    m_paper.setFont(font);
}

double Document::textWidth() const {
    return m_paper.width() - 2 * kMargin;
}

bool Document::fits(qsizetype lines) const {
    return m_y + static_cast<double>(lines) * m_paper.lineHeight() <= m_paper.height() - kMargin;
}

void Document::keepTogether(int lines) {
    if (!fits(lines))
        newPage();
}

void Document::newPage() {
    if (m_y > kMargin)
        m_paper.newPage();
    m_y = kMargin;
}

void Document::paragraph(const QString& text, Style style) {
    use(style);
    drawRow({m_paper.wrapped(text, textWidth())}, {textWidth()});
    use(Style::Regular);
}

void Document::blankLine(int count) {
    m_y += count * m_paper.lineHeight();
}

void Document::title(const QString& text) {
    const int points = m_points;
    setPoints(kTitlePoints);
    paragraph(text, Style::Bold);
    setPoints(points);
}

void Document::rule() {
    keepTogether(1);
    m_paper.drawRule(kMargin, m_paper.width(), m_y);
    blankLine();
}

void Document::table(const Twips& widths, const QStringList& titles, const QList<QStringList>& rows) {
    const QList<double> columns = columnWidths(widths);
    const auto drawTitles = [&] {
        if (titles.isEmpty())
            return;
        use(Style::Bold);
        drawRow(wrap(titles, columns), columns);
        use(Style::Regular);
    };

    keepTogether(2);
    drawTitles();
    bool isFirst = true;
    for (const QStringList& row : rows) {
        const Cells cells = wrap(row, columns);
        if (!std::exchange(isFirst, false) && !fits(lineCount(cells))) {
            newPage();
            drawTitles();
        }
        drawRow(cells, columns);
    }
}

QList<double> Document::columnWidths(const Twips& widths) const {
    const double total = std::accumulate(widths.begin(), widths.end(), 0) / kTwipsPerInch;
    const double scale = total > textWidth() ? textWidth() / total : 1;
    QList<double> inches;
    for (const int twips : widths)
        inches << twips / kTwipsPerInch * scale;
    return inches;
}

Document::Cells Document::wrap(const QStringList& texts, const QList<double>& widths) const {
    Cells cells;
    for (qsizetype column = 0; column < widths.size(); ++column)
        cells << m_paper.wrapped(texts.value(column), widths[column] - kColumnGap);
    return cells;
}

void Document::drawRow(const Cells& cells, const QList<double>& widths) {
    for (qsizetype line = 0, count = lineCount(cells); line < count; ++line) {
        keepTogether(1);
        double x = kMargin;
        for (qsizetype column = 0; column < cells.size(); x += widths[column++])
            m_paper.drawText(x, m_y, cells[column].value(line));
        m_y += m_paper.lineHeight();
    }
}

void Document::finish(int gap, QStringList closingLines) {
    closingLines << "Printed: " + stampText(libraryNow());
    while (gap > 1 && !fits(gap + closingLines.size()))
        --gap;
    blankLine(gap);
    keepTogether(static_cast<int>(closingLines.size()));
    paragraph(closingLines.join(u'\n'));
    m_paper.finish();
}

QString Document::stampText(const QDateTime& time) {
    return time.isValid() ? time.toString("MM/dd/yyyy") + "  " + mediumTime(time.time()) : QString();
}
