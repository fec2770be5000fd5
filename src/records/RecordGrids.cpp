#include "records/RecordGrids.h"

#include "clientlib/ReplyRows.h"
#include "core/Preferences.h"

GridColumn shownColumn(const QString& heading, const QString& tag) {
    return {heading, kUnsizedColumn, tag};
}

GridColumn hiddenColumn(const QString& heading, const QString& tag) {
    return {heading, kHiddenColumn, tag};
}

GridColumn identifierColumn() {
    return gPrefBarcodes ? shownColumn("Barcode", "BNO") : shownColumn("Number", "ENO");
}

void fillGrid(Grid& grid, const Rows& rows, const GridFormat& format) {
    grid.clearRows();
    for (const Message& row : rows)
        addReplyRow(grid, row);
    FormatInventoryGrid(grid, format);
}

void setToolTipIfWanted(QWidget& control, const QString& text) {
    if (gPrefToolTips)
        control.setToolTip(text);
}
