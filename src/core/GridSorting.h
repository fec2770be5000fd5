#pragma once

#include <Qt>

class Grid;
class Menu;

/// Sorts the data rows as text without regard to case, by `iCol1` to `iCol2` (0: by `iCol1` alone).
/// Sorting by the same column again turns the direction round.
void GridSort(Grid& grid, int iCol1, int iCol2 = 0);

/// The column of the grid's last GridSort, or 0. The next GridSort by it repeats that sort's direction.
int GetLastSortColumn(Grid& grid);

/// How a list takes the Sort commands of its popup.
enum class SortStyle {
    Inventory,   ///< As text.
    Maintenance, ///< By value.
    Monitor,
    Delivery, ///< The booking status stays the first key.
    Bookings, ///< The day, charge and discharge lists.
    SearchResults,
};

/// Moves the column to the front and sorts the rows by it. A date, a time, a title or a call number brings
/// along the columns that give its true order, which are known by their headings ("Start Date",
/// "Start Time24", "Start Time"; "Normalized Title", "Title"). Does nothing without a column or a row.
void moveAndSort(Grid& grid, int column, Qt::SortOrder order, SortStyle style);

/// Adds Sort with Ascending and Descending by the grid's `popupColumn` to a popup, and answers that submenu.
/// Its name is the popup's followed by "Sort", and its items' names end in "SortAscending" and so on.
Menu& addSortMenu(Menu& popup, Grid& grid, SortStyle style);
