#include "core/GridSorting.h"

#include "clientlib/ServerRequest.h"
#include "platform/Grid.h"
#include "platform/Menus.h"
#include "platform/Pane.h"

namespace {

struct SortRule {
    int front = 1;    ///< The position to which the chosen column moves.
    int firstKey = 1; ///< The position of the first key.
    int leastKeys = 1;
    Compare compare = Compare::ByValue;
    int currentRow = 0; ///< After the sort.
};

SortRule ruleOf(SortStyle style) {
    switch (style) {
    case SortStyle::Inventory: return {.compare = Compare::AsText};
    case SortStyle::Maintenance: return {};
    case SortStyle::Monitor: return {.leastKeys = 2};
    case SortStyle::Delivery: return {.front = 2, .leastKeys = 3};
    case SortStyle::Bookings: return {.front = 2, .firstKey = 2, .currentRow = 1};
    case SortStyle::SearchResults: return {.currentRow = 1};
    }
    return {};
}

/// The headings of the columns that move with this one, first key first.
QStringList companionsOf(const QString& heading, SortStyle style) {
    static const QList<QStringList> families{
        {"Start Date", "Start Time24", "Start Time"},
        {"End Date", "End Time24", "End Time"},
        {"Date", "Time24", "Time"},
        {"Normalized Title", "Title"},
        {"Normalized Call Number", "Call Number"},
    };
    // At the desk, bookings are sorted by their time of day whichever day they start on.
    if (style == SortStyle::Bookings && heading == u"Start Time")
        return {"Start Time24", "Start Time"};
    const auto family =
        std::ranges::find_if(families, [&](const auto& each) { return each.contains(heading); });
    return family == families.end() ? QStringList() : *family;
}

Qt::SortOrder reversed(Qt::SortOrder order) {
    return order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

} // namespace

void GridSort(Grid& grid, int iCol1, int iCol2) {
    if (grid.rowCount() < 2)
        return;
    if (std::min(iCol1, iCol2) < 0 || std::max(iCol1, iCol2) >= grid.columnCount())
        return gRequest.WriteLog(
            QString("GridSort - Column value out of range: iCol1 = %1, iCol2 = %2").arg(iCol1).arg(iCol2));

    QList<int> keys{iCol1};
    while (keys.last() < iCol2)
        keys << keys.last() + 1;
    const auto last = grid.lastSort();
    grid.sort(keys, last && last->column == iCol1 ? reversed(last->order) : Qt::AscendingOrder,
              Compare::IgnoringCase);
}

int GetLastSortColumn(Grid& grid) {
    const auto last = grid.lastSort();
    if (!last)
        return 0;
    grid.setLastSort({last->column, reversed(last->order)});
    return last->column;
}

void moveAndSort(Grid& grid, int column, Qt::SortOrder order, SortStyle style) {
    if (column < 0 || column >= grid.columnCount() || grid.isEmpty())
        return;

    QList<int> moved;
    for (const QString& heading : companionsOf(grid.column(column).heading, style))
        moved << grid.columnHeaded(heading);
    moved.removeAll(Grid::kNoColumn);
    if (moved.isEmpty())
        moved << column;

    const SortRule rule = ruleOf(style);
    int position = rule.front;
    for (const int each : moved)
        grid.moveColumn(each, position++);
    grid.sort(grid.columnsFrom(rule.firstKey, std::max(rule.leastKeys, position - rule.firstKey)), order,
              rule.compare);
    grid.setCurrentRow(rule.currentRow);
}

Menu& addSortMenu(Menu& popup, Grid& grid, SortStyle style) {
    Menu& sort = makeControl<Menu>(&grid, popup.objectName() + "Sort", "Sort");
    for (const auto& [caption, order] :
         {std::pair{"Ascending", Qt::AscendingOrder}, std::pair{"Descending", Qt::DescendingOrder}}) {
        Action& item = makeControl<Action>(&grid, sort.objectName() + caption, caption);
        item.onClick([&grid, order = order, style] { moveAndSort(grid, grid.popupColumn(), order, style); });
        sort.add({item});
    }
    popup.add({sort});
    return sort;
}
