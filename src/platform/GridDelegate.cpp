#include "platform/GridDelegate.h"

#include "platform/Appearance.h"
#include "platform/GridModel.h"
#include "platform/ItemPainting.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <array>
#include <cmath>

namespace {

constexpr float kUnfocusedSelection = 0.35F;
constexpr float kLineStrength = 0.12F;

QFont emboldened(QFont font, bool bold) {
    if (bold)
        font.setBold(true);
    return font;
}

/// Measures thousands of texts quickly: Latin letters are added up, and only other scripts are shaped.
class TextMeter {
public:
    explicit TextMeter(const QFont& font) : m_metrics(font) {}

    qreal width(const QString& text) {
        qreal sum = 0;
        for (const QChar letter : text) {
            if (letter.unicode() >= m_advances.size())
                return m_metrics.horizontalAdvance(text);
            qreal& advance = m_advances[letter.unicode()];
            if (advance == 0)
                advance = m_metrics.horizontalAdvance(letter);
            sum += advance;
        }
        return sum;
    }

private:
    static constexpr int kLatinLetters = 0x250;

    QFontMetricsF m_metrics;
    std::array<qreal, kLatinLetters> m_advances{};
};

} // namespace

GridDelegate::GridDelegate(Grid* grid, const GridModel* model)
    : QStyledItemDelegate(grid), m_grid(grid), m_model(model) {}

int GridDelegate::contentsWidth(int column) const {
    TextMeter plain(m_grid->font());
    TextMeter bold(emboldened(m_grid->font(), true));
    qreal widest = 0;
    for (int number = 1; number <= m_model->rowCount(); ++number) {
        const GridRow& row = m_model->row(number);
        widest = std::max(widest, (row.lookOf(column).bold ? bold : plain).width(row.texts.value(column)));
    }
    const int box = column == m_model->checkColumn() ? checkArea({}).width() : 0;
    return int(std::ceil(widest)) + box + 2 * kCellPadding;
}

QRect GridDelegate::checkArea(const QRect& cell) const {
    const int box = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
    return {cell.left(), cell.top(), kCellPadding + box, cell.height()};
}

bool GridDelegate::continuesAbove(int row, int column) const {
    if (!merge || column == m_model->checkColumn())
        return false;
    const GridRow& upper = m_model->row(row - 1);
    const GridRow& lower = m_model->row(row);
    const QString text = lower.texts.value(column);
    return !text.isEmpty() && text == upper.texts.value(column) &&
           lower.lookOf(column) == upper.lookOf(column);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const int number = index.row() + 1;
    const int column = index.column();
    const GridRow& row = m_model->row(number);
    const GridLook look = row.lookOf(column);
    const QPalette& palette = m_grid->palette();
    const bool focused = m_grid->hasFocus();
    const bool selected =
        option.state & QStyle::State_Selected &&
        (highlight == Grid::Highlight::Always || (highlight == Grid::Highlight::WithFocus && focused));

    QColor back = look.back.isValid() ? look.back : palette.color(QPalette::Base);
    QColor text = look.text.isValid() && m_grid->isEnabled() ? look.text : palette.color(QPalette::Text);
    // A tint is lost on a dark colour, such as the blue of charged bookings.
    const bool isDark = look.back.isValid() && textColorOn(look.back) == Qt::white;
    if (selected && (focused || isDark)) {
        back = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    } else if (selected) {
        back = blended(back, palette.color(QPalette::Highlight), kUnfocusedSelection);
        // A locked list still says which row is being worked on.
        if (!m_grid->isEnabled())
            text = palette.color(QPalette::Active, QPalette::Text);
    }

    painter->save();
    painter->fillRect(option.rect, back);
    if (lines)
        paintLines(*painter, option.rect, blended(back, text, kLineStrength),
                   !continuesAbove(number + 1, column));
    QRect room = option.rect;
    if (column == m_model->checkColumn()) {
        paintCheckBox(*painter, option, row.checked);
        room.setLeft(checkArea(room).right() + 1);
    }
    // A merged cell repeats its text in a selected row and where its top is scrolled away.
    if (selected || option.rect.top() <= 0 || !continuesAbove(number, column)) {
        painter->setFont(emboldened(option.font, look.bold));
        painter->setPen(text);
        drawCellText(*painter, room, row.texts.value(column), m_model->columns()[column].align);
    }
    painter->restore();
}

void GridDelegate::paintLines(QPainter& painter, const QRect& cell, const QColor& color, bool below) const {
    painter.fillRect(QRect(cell.topRight(), cell.bottomRight()), color);
    if (below)
        painter.fillRect(QRect(cell.bottomLeft(), cell.bottomRight()), color);
}

void GridDelegate::paintCheckBox(QPainter& painter, const QStyleOptionViewItem& option, bool checked) const {
    const QRect area = checkArea(option.rect);
    const int side = area.width() - kCellPadding;
    QStyleOptionViewItem box = option;
    box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, {side, side}, area);
    box.state = (option.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
    m_grid->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, m_grid);
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    const QString text = index.data().toString();
    if (event->type() != QEvent::ToolTip || text.isEmpty() ||
        option.fontMetrics.horizontalAdvance(text) + kCellPadding * 3 / 2 <= option.rect.width())
        return false;
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                       view->viewport(), option.rect);
    return true;
}
