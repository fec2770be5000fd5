#pragma once

#include <QList>
#include <QStringList>

/// The width of a column that is never shown.
constexpr int kHiddenColumn = 0;
/// The width of a column that is as wide as its heading asks.
constexpr int kUnsizedColumn = -1;

/// Whether a column has a check box in every row, and what else than the space bar asks for a change,
/// anywhere on the row, the box included: a left click, the press of any mouse button, or a double click.
enum class CheckBy { None, Click, AnyButton, DoubleClick };

/// One column of a Grid. A layout is a table of these:
///
///     grid.setColumns({{"ID", kHiddenColumn, "EID"}, {"Number", 900, "ENO"}, {"Location", 2200, "LNA"}});
///     grid.setColumns({{.heading = "Media Type", .stretch = true},
///                       {.heading = "Count", .align = Qt::AlignHCenter}});
struct GridColumn {
    QString heading;
    int twips = kUnsizedColumn;
    /// The reply field that the column shows; see Grid::addTaggedRow.
    QString tag;
    Qt::Alignment align = Qt::AlignLeft;
    /// Takes the room that the others leave. Without such a column the last one reaches the edge.
    bool stretch = false;
    CheckBy check = CheckBy::None;
};

using GridColumns = QList<GridColumn>;

/// What a grid shows, as plain data for printing.
struct GridTable {
    QStringList headings;
    QList<int> twips;
    QList<QStringList> rows;
};
