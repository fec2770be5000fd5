#include "support/Views.h"

#include "platform/Grid.h"
#include "platform/Tree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTest>

#include <stdexcept>

namespace {

/// A point on a widget for the mouse to act on.
struct Spot {
    QWidget* widget;
    QPoint point;
};

void require(bool holds, const QWidget& control, const QString& fault) {
    if (!holds)
        throw std::runtime_error((control.objectName() + ": " + fault).toStdString());
}

void requireUsable(const QWidget& control) {
    require(control.isVisible() && control.isEnabled(), control, "hidden or disabled");
}

Spot spotOf(Grid& grid, int row, int column) {
    requireUsable(grid);
    require(row >= 0 && row <= grid.rowCount(), grid, QString("no row %1").arg(row));
    require(grid.shownColumns().contains(column), grid, QString("column %1 is not shown").arg(column));
    QHeaderView* heading = grid.horizontalHeader();
    grid.scrollTo(grid.model()->index(std::max(row - 1, 0), column));
    if (row > 0)
        return {grid.viewport(), grid.cellRect(row, column).center()};
    return {
        heading->viewport(),
        {heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2, heading->height() / 2}};
}

} // namespace

void clickRow(Grid& grid, int row, Qt::KeyboardModifiers modifiers) {
    const Spot spot = spotOf(grid, row, grid.shownColumns().value(0));
    QTest::mouseClick(spot.widget, Qt::LeftButton, modifiers, spot.point);
}

void doubleClickRow(Grid& grid, int row) {
    clickRow(grid, row);
    const Spot spot = spotOf(grid, row, grid.shownColumns().value(0));
    QTest::mouseDClick(spot.widget, Qt::LeftButton, {}, spot.point);
}

void rightClickCell(Grid& grid, int row, int column) {
    const Spot spot = spotOf(grid, row, column);
    QTest::mouseClick(spot.widget, Qt::RightButton, {}, spot.point);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, spot.point, spot.widget->mapToGlobal(spot.point));
    QApplication::sendEvent(spot.widget, &menu);
}

void clickHeading(Grid& grid, int column) {
    const Spot spot = spotOf(grid, 0, column);
    QTest::mouseClick(spot.widget, Qt::LeftButton, {}, spot.point);
}

QStringList columnTexts(const Grid& grid, int column) {
    QStringList texts;
    for (const int row : grid.rows())
        texts << grid.text(row, column);
    return texts;
}

QStringList columnTexts(const Grid& grid, const QString& heading) {
    require(grid.columnHeaded(heading) != Grid::kNoColumn, grid, "no column " + heading);
    return columnTexts(grid, grid.columnHeaded(heading));
}

void clickNode(Tree& tree, const QString& key, Qt::KeyboardModifiers modifiers) {
    requireUsable(tree);
    const TreeNode* node = tree.node(key);
    require(node, tree, "no node " + key);
    tree.reveal(*node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers,
                      (tree.nodeRect(node) & tree.viewport()->rect()).center());
}

QStringList nodeTexts(const Tree& tree) {
    QStringList texts;
    for (const TreeNode* node : tree.nodes())
        texts << node->text();
    return texts;
}
