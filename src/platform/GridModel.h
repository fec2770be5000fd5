#pragma once

#include "platform/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

#include <vector>

/// How a row or a cell of a Grid differs from the plain look.
struct GridLook {
    QColor back;
    QColor text;
    bool bold = false;

    bool operator==(const GridLook&) const = default;
};

struct GridRow {
    QStringList texts;
    QVariant data;
    GridLook look;
    QHash<int, GridLook> cellLooks;
    bool checked = false;

    GridLook lookOf(int column) const;
};

/// The contents of a Grid. Like the grid, its own functions count rows from 1.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const GridColumns& columns() const { return m_columns; }
    bool hasColumn(int column) const { return column >= 0 && column < m_columns.size(); }
    void setColumns(const GridColumns& columns);
    void setHeading(int column, const QString& heading);
    void setTwips(int column, int twips);
    /// The column with check boxes, or -1.
    int checkColumn() const { return m_checkColumn; }

    bool hasRow(int row) const { return row >= 1 && row <= rowCount(); }
    /// An empty row for a number that is none.
    const GridRow& row(int row) const;
    void append(GridRow row);
    void remove(int first, int last);
    /// Puts the row of each index (from 0) in the place where `order` names it.
    void reorder(const QList<int>& order);

    /// Hands the row, if there is one, to `change` and has it painted again.
    template <typename Change>
    void edit(int row, Change change) {
        if (!hasRow(row))
            return;
        change(m_rows[row - 1]);
        rowsChanged(row, row);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void rowsChanged(int first, int last);

    GridColumns m_columns;
    std::vector<GridRow> m_rows;
    int m_checkColumn = -1;
};
