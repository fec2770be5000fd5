#pragma once

#include <QStringList>

class Grid;
class Tree;

// What the operator does in grids and trees, and what they show. Rows count from 1, and a row or a node
// that does not exist fails the test.

void clickRow(Grid& grid, int row, Qt::KeyboardModifiers modifiers = {});
void doubleClickRow(Grid& grid, int row);
/// Row 0 is the heading.
void rightClickCell(Grid& grid, int row, int column);
void clickHeading(Grid& grid, int column);

/// The column's texts from the top down.
QStringList columnTexts(const Grid& grid, int column);
QStringList columnTexts(const Grid& grid, const QString& heading);

/// Opens the nodes above it first.
void clickNode(Tree& tree, const QString& key, Qt::KeyboardModifiers modifiers = {});
/// The texts of all nodes from the top down.
QStringList nodeTexts(const Tree& tree);
