#include "printing/LinePrinter.h"

namespace {

/// How near the bottom limit a line may end before the page breaks.
constexpr double kBreakDistance = 0.125;
constexpr double kNumberedBreakDistance = 0.5;

} // namespace

void LinePrinter::SetupPrinterPage(double margin, bool numberPages) {
    m_margin = m_y = margin;
    m_numberPages = numberPages;
}

void LinePrinter::PrintText(const PrintFormat& format, const QString& text) {
    m_paper.setFont(format.font());
    const double width = format.RightMargin - format.LeftMargin();
    const double spare = width - m_paper.textWidth(text);
    const double shift = format.Justify == PrintFormat::Right     ? spare
                         : format.Justify == PrintFormat::Centred ? spare / 2
                                                                  : 0;
    const double x = std::min(format.LeftMargin() + shift, m_paper.width());

    QString line = text;
    if (format.Justify == PrintFormat::Left && format.Wrap)
        line = printLeadingLines(text, x, width);
    else if (format.Justify != PrintFormat::Centred && spare < 0)
        if (const QString part = leadingPart(text, width); !part.isEmpty())
            line = part;

    put(x, line);
    if (format.NextLine)
        endLine();
    if (format.NextY > 0)
        m_y = format.NextY;
}

QString LinePrinter::printLeadingLines(const QString& text, double x, double width) {
    const auto printLine = [&](const QString& line) {
        if (line.isEmpty())
            return;
        put(x, line);
        endLine();
    };

    const double blank = m_paper.textWidth(" ");
    QString line;
    double room = width;
    for (const QString& word : text.split(u' ')) {
        const double wordWidth = m_paper.textWidth(word);
        if (room > wordWidth + blank) {
            room -= line.isEmpty() ? wordWidth : wordWidth + blank;
            line = line.isEmpty() ? word : line + u' ' + word;
            continue;
        }
        printLine(line);
        const QString cut = wordWidth > width ? leadingPart(word, width) : QString();
        printLine(cut);
        line = word.mid(cut.size());
        room = width - m_paper.textWidth(line);
    }
    return line;
}

QString LinePrinter::leadingPart(const QString& text, double width) const {
    for (qsizetype length = text.size() - 1; length > 0; --length)
        if (!text[length].isLowSurrogate() && m_paper.textWidth(text.left(length)) < width)
            return text.left(length);
    return {};
}

void LinePrinter::put(double x, const QString& text) {
    if (m_y > m_margin && m_y + m_paper.lineHeight() > m_paper.height())
        newPage();
    m_paper.drawText(x, m_y, text);
    m_lineHeight = std::max(m_lineHeight, m_paper.lineHeight());
}

void LinePrinter::endLine() {
    m_y += std::max(std::exchange(m_lineHeight, 0), m_paper.lineHeight());
    CheckPageBreak();
}

void LinePrinter::PrintBlankLines(int count) {
    for (int line = 0; line < count; ++line)
        endLine();
}

void LinePrinter::CheckPageBreak() {
    if (m_y < bottom() - (m_numberPages ? kNumberedBreakDistance : kBreakDistance))
        return;
    if (m_numberPages) {
        const QString number = QString::number(m_paper.pageNumber());
        m_paper.drawText((m_paper.width() - m_paper.textWidth(number)) / 2,
                         std::min(bottom(), m_paper.height() - m_paper.lineHeight()), number);
    }
    newPage();
}

void LinePrinter::newPage() {
    m_paper.newPage();
    m_y = m_margin;
}
