#pragma once

#include "core/GridLook.h"
#include "platform/Grid.h"
#include "protocol/Reply.h"

/// A column that shows a reply field.
GridColumn shownColumn(const QString& heading, const QString& tag);
/// A column that only holds one.
GridColumn hiddenColumn(const QString& heading, const QString& tag);
/// Barcode or number, as the preference has it.
GridColumn identifierColumn();

/// Makes the rows of a reply the grid's, by the tags of its columns, and formats it.
void fillGrid(Grid& grid, const Rows& rows, const GridFormat& format);

/// Gives a control its tool tip, when the preference asks for tool tips.
void setToolTipIfWanted(QWidget& control, const QString& text);
