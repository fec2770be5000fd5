#pragma once

class Grid;

/// Fits the shown columns from 1 on to their contents, when the preference asks for it.
void AutoSizeGrid(Grid& grid);

/// Draws equal neighbouring cells as one, or stops doing so and makes the heading the current row.
void ApplyMergeCells(Grid& grid, bool merge);

/// Gives the area around the cells the colour of the main window's list bar.
void applyGridBackColor(Grid& grid);

/// The standard look of one inventory grid.
struct GridFormat {
    enum Order { Unsorted, ByText, ByValue };

    int hiddenColumns = 1; ///< The leading columns, which hold ids.
    Order order = ByText;
    int firstKey = 1;            ///< The rows are sorted by this column and those after it.
    bool headingCurrent = false; ///< No row is current after the sort.
};

/// Lists of bookings, and the room's details as they are stored.
inline constexpr GridFormat kUnsortedLayout{.order = GridFormat::Unsorted};
inline constexpr GridFormat kEquipmentMaintenanceLayout{.hiddenColumns = 2, .order = GridFormat::Unsorted};
/// The room's candidates and its equipment.
inline constexpr GridFormat kRoomEquipmentLayout{.hiddenColumns = 3};
/// The group's candidates and members, and any other list.
inline constexpr GridFormat kSortedLayout{};

/// Hides the ids and sizes the columns; with data rows it also sorts them and merges cells by the
/// preference.
void FormatInventoryGrid(Grid& grid, const GridFormat& layout);
