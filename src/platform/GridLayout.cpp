// The columns of a Grid: their widths and positions.

#include "platform/Appearance.h"
#include "platform/Grid.h"
#include "platform/GridDelegate.h"
#include "platform/GridModel.h"
#include "platform/ItemPainting.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace {

constexpr int kUnsizedWidth = 96;
/// One long comment must not push every other column out of sight.
constexpr int kWidestFit = 520;

} // namespace

void Grid::setColumns(const GridColumns& columns) {
    quietly([&] {
        const QScopedValueRollback layingOut(m_layingOut, true);
        clearRows();
        m_model->setColumns(columns);
        m_lastSort.reset();
    });
    layOutColumns();
}

int Grid::columnCount() const {
    return m_model->columnCount();
}

GridColumn Grid::column(int column) const {
    return m_model->columns().value(column);
}

int Grid::columnHeaded(const QString& heading) const {
    for (int column = 0; column < columnCount(); ++column)
        if (m_model->columns()[column].heading == heading)
            return column;
    return kNoColumn;
}

void Grid::setHeading(int column, const QString& heading) {
    m_model->setHeading(column, heading);
    layOutColumns();
}

int Grid::columnTwips(int column) const {
    const int twips = this->column(column).twips;
    return twips == kUnsizedColumn ? toTwips(widthOf(column)) : twips;
}

void Grid::setColumnTwips(int column, int twips) {
    m_model->setTwips(column, twips);
    layOutColumns();
}

void Grid::fitColumns() {
    for (const int column : shownColumns())
        fitColumn(column);
}

void Grid::fitColumn(int column) {
    if (this->column(column).twips == kHiddenColumn)
        return;
    const int limit = columnCount() > 2 ? kWidestFit : horizontalHeader()->maximumSectionSize();
    const int contents = std::min(m_delegate->contentsWidth(column), limit);
    setColumnTwips(column, toTwips(std::max(contents, headingWidth(column))));
}

int Grid::headingWidth(int column) const {
    return horizontalHeader()->fontMetrics().horizontalAdvance(u' ' + text(0, column)) + 2 * kCellPadding;
}

/// The column's own width in pixels, before any stretching.
int Grid::widthOf(int column) const {
    const int twips = this->column(column).twips;
    return twips == kUnsizedColumn ? std::max(headingWidth(column), kUnsizedWidth) : fromTwips(twips);
}

void Grid::layOutColumns() {
    const QScopedValueRollback layingOut(m_layingOut, true);
    const QList<int> shown = shownColumns();
    for (int column = 0; column < columnCount(); ++column)
        setColumnHidden(column, !shown.contains(column));
    if (shown.isEmpty())
        return;

    const auto declared = std::ranges::find_if(shown, [this](int each) { return column(each).stretch; });
    const int elastic = declared != shown.end() ? *declared : shown.last();
    int room = viewport()->width();
    for (const int column : shown) {
        if (column == elastic)
            continue;
        setColumnWidth(column, widthOf(column));
        room -= columnWidth(column);
    }
    setColumnWidth(elastic,
                   std::max(room, declared != shown.end() ? headingWidth(elastic) : widthOf(elastic)));
}

int Grid::positionOf(int column) const {
    return horizontalHeader()->visualIndex(column);
}

QList<int> Grid::columnsFrom(int position, int count) const {
    QList<int> columns;
    for (int each = std::max(position, 0); each < columnCount() && columns.size() != count; ++each)
        columns << horizontalHeader()->logicalIndex(each);
    return columns;
}

QList<int> Grid::shownColumns() const {
    QList<int> shown = columnsFrom(0);
    shown.removeIf([this](int column) { return m_model->columns()[column].twips == kHiddenColumn; });
    return shown;
}

void Grid::moveColumn(int column, int position) {
    if (!m_model->hasColumn(column))
        return;
    horizontalHeader()->moveSection(positionOf(column), std::clamp(position, 0, columnCount() - 1));
    layOutColumns();
}

QRect Grid::cellRect(int row, int column) const {
    return visualRect(m_model->index(row - 1, column));
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    layOutColumns();
}
