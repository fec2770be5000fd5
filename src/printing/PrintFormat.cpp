#include "printing/PrintFormat.h"

#include "platform/Appearance.h"
#include "printing/Paper.h"

void PrintFormat::MoveLeftMargin(const Paper& paper, const QString& label) {
    if (!label.isEmpty())
        m_leftMargin += paper.textWidth(label) + paper.textWidth(" ");
}

void PrintFormat::ResetLeftMargin(const Paper& paper, const QString& label) {
    m_leftMargin = m_savedLeftMargin;
    MoveLeftMargin(paper, label);
}

void PrintFormat::setJustifyCode(const QString& code) {
    const QString letter = code.left(1).toUpper();
    Justify = letter == u"R" ? Right : letter == u"C" ? Centred : Left;
}

QFont PrintFormat::font() const {
    QFont font = namedFont(FontName, FontSize, Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}
