#pragma once

#include "platform/Grid.h"

#include <QStyledItemDelegate>

/// Paints and measures the cells of a Grid.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid* grid, const GridModel* model);

    bool merge = false;
    bool lines = true;
    Grid::Highlight highlight = Grid::Highlight::Always;

    /// The width in pixels that shows every cell of the column whole.
    int contentsWidth(int column) const;
    /// The part of a cell that its check box takes.
    QRect checkArea(const QRect& cell) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool continuesAbove(int row, int column) const;
    void paintCheckBox(QPainter& painter, const QStyleOptionViewItem& option, bool checked) const;
    void paintLines(QPainter& painter, const QRect& cell, const QColor& color, bool below) const;

    Grid* m_grid;
    const GridModel* m_model;
};
