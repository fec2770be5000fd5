#include "records/RecordGrids.h"

#include "clientlib/ReplyRows.h"
#include "core/Preferences.h"

GridColumn ShownColumn(const QString& heading, const QString& tag) {
    return {heading, kUnsizedColumn, tag};
}

GridColumn HiddenColumn(const QString& heading, const QString& tag) {
    return {heading, kHiddenColumn, tag};
}

GridColumn IdentifierColumn() {
    return gPrefBarcodes ? ShownColumn("Barcode", "BNO") : ShownColumn("Number", "ENO");
}

void FillGrid(Grid& grid, const Rows& rows, const GridFormat& format) {
    grid.clearRows();
    for (const Message& row : rows)
        addReplyRow(grid, row);
    FormatInventoryGrid(grid, format);
}

void SetToolTip(QWidget& control, const QString& text) {
    if (gPrefToolTips)
        control.setToolTip(text);
}
