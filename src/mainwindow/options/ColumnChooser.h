#pragma once

#include "core/DayViewColumns.h"
#include "mainwindow/options/ListMover.h"

/// Chooses the Day View's columns and their order.
class ColumnChooser : public ListMover {
public:
    ColumnChooser();

    /// From left to right.
    QList<DayColumnId> selected() const;

private:
    void transfer(Grid& from, const QList<int>& rows) override;
    void enableButtons() override;
    void moveCurrent(int by);

    Button& cmdSelectAllCols = control("cmdSelectAllCols", ">>");
    Button& cmdDiscardAllCols = control("cmdDiscardAllCols", "<<");
    Button& cmdUp = control("cmdUp", "", "go-up");
    Button& cmdDown = control("cmdDown", "", "go-down");
};
