#include "platform/TreeDelegate.h"

#include "platform/Appearance.h"
#include "platform/ItemPainting.h"

#include <QPainter>

#include <numeric>

namespace {

constexpr int kLinePadding = 7;
constexpr int kIconSide = 16;
constexpr int kIconRoom = kIconSide + 2;
constexpr float kLineStrength = 0.18F;

} // namespace

void TreeDelegate::setColumns(int level, const QList<TreeColumn>& columns) {
    Level& defined = m_levels[level] = {.columns = columns};
    QStringList captions;
    for (const TreeColumn& column : columns) {
        defined.widths << fromTwips(column.twips);
        captions << column.caption;
    }
    makeRoom(level, captions);
}

void TreeDelegate::makeRoom(int level, const QStringList& texts) {
    const auto found = m_levels.find(level);
    if (found == m_levels.end())
        return;
    QList<int>& widths = found->widths;
    for (int column = 0; column < widths.size() && column < texts.size(); ++column)
        widths[column] = std::max(widths[column],
                                  m_tree->fontMetrics().horizontalAdvance(texts[column]) + 2 * kCellPadding);
}

TreeDelegate::Level TreeDelegate::levelOf(const QModelIndex& index) const {
    int level = 0;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ++level;
    return m_levels.value(level);
}

int TreeDelegate::lineHeight() const {
    return std::max(m_tree->fontMetrics().height(), kIconSide - 2) + kLinePadding;
}

int TreeDelegate::iconWidth(const QModelIndex& index) const {
    return index.data(Qt::DecorationRole).value<QIcon>().isNull() ? 0 : kIconRoom;
}

int TreeDelegate::captionHeight(const QModelIndex& index) const {
    return index.row() == 0 && !levelOf(index).columns.isEmpty() ? lineHeight() : 0;
}

void TreeDelegate::paintCaptions(QPainter& painter, const QRect& line, const QModelIndex& index) const {
    const Level level = levelOf(index);
    const QPalette& palette = m_tree->palette();
    QRect cell(line.left() + iconWidth(index), line.top() + 1, 0, line.height() - 2);
    painter.save();
    for (int column = 0; column < level.columns.size(); ++column) {
        const QColor stated = level.columns[column].color;
        const QColor back = stated.isValid() ? stated : palette.color(QPalette::Button);
        cell.setWidth(level.widths[column]);
        painter.setPen(blended(back, textColorOn(back), kLineStrength));
        painter.setBrush(back);
        painter.drawRect(cell.adjusted(0, 0, 0, -1));
        painter.setPen(textColorOn(back));
        drawCellText(painter, cell, level.columns[column].caption);
        cell.translate(cell.width(), 0);
    }
    painter.restore();
}

void TreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    m_tree->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, m_tree);
    QRect cell = option.rect;
    index.data(Qt::DecorationRole)
        .value<QIcon>()
        .paint(painter, cell.left() + 2, cell.center().y() - kIconSide / 2 + 1, kIconSide, kIconSide,
               Qt::AlignCenter, m_tree->isEnabled() ? QIcon::Normal : QIcon::Disabled);
    cell.setLeft(cell.left() + iconWidth(index));

    const bool selected = option.state & QStyle::State_Selected;
    const QStringList texts = index.data(kTextsRole).toStringList();
    QList<int> widths = levelOf(index).widths;
    if (widths.isEmpty())
        widths << cell.width();
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    for (int column = 0; column < widths.size(); ++column) {
        cell.setWidth(widths[column]);
        drawCellText(*painter, cell, texts.value(column));
        cell.translate(cell.width(), 0);
    }
    if (option.state & QStyle::State_HasFocus && !selected)
        drawFocusFrame(*painter, option.rect, option.palette.color(QPalette::Highlight));
    painter->restore();
}

QSize TreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QList<int> widths = levelOf(index).widths;
    const int texts = widths.isEmpty()
                          ? option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * kCellPadding
                          : std::accumulate(widths.begin(), widths.end(), 1);
    return {iconWidth(index) + texts, lineHeight() + captionHeight(index)};
}
