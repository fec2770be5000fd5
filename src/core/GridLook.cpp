#include "core/GridLook.h"

#include "core/Preferences.h"
#include "platform/Grid.h"

void AutoSizeGrid(Grid& grid) {
    if (!gPrefAutoSizeCells)
        return;
    for (const int column : grid.shownColumns())
        if (column != 0)
            grid.fitColumn(column);
}

void ApplyMergeCells(Grid& grid, bool merge) {
    grid.setMergeCells(merge);
    if (!merge)
        grid.setCurrentRow(0);
}

void applyGridBackColor(Grid& grid) {
    grid.setEmptyAreaColor(backColor(ColorListBar));
}

void FormatInventoryGrid(Grid& grid, const GridFormat& layout) {
    for (int column = 0; column < layout.hiddenColumns; ++column)
        grid.setColumnTwips(column, kHiddenColumn);
    AutoSizeGrid(grid);
    if (grid.isEmpty())
        return;

    if (layout.order != GridFormat::Unsorted)
        grid.sort(grid.columnsFrom(layout.firstKey), Qt::AscendingOrder,
                  layout.order == GridFormat::ByText ? Compare::AsText : Compare::ByValue);
    if (layout.headingCurrent)
        grid.setCurrentRow(0);
    ApplyMergeCells(grid, gPrefMergeCells);
}
