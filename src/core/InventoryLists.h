#pragma once

#include <QList>
#include <QString>

class Grid;

/// The main window's lists of inventory. The first four have the numbers of their records' kinds.
enum InventoryListIndex { ListEquipment, ListGroups, ListRooms, ListMaintenance, ListMembers };

/// Columns of the group list that are hidden and read.
constexpr int kGroupHasMembersColumn = 1; ///< The number of members.
constexpr int kGroupNumberColumn = 2;

/// Gives a list its columns and empties it.
void BuildInventoryFlexArray(Grid& grid, InventoryListIndex list);

/// Refills a list from the server, with progress in the status bar, and formats it. `searchValue` is a
/// type's id, or a month's first day for maintenance; nothing happens when it is empty. The members list
/// has fillInventoryRows alone. The caller holds the wait state.
void FillInventoryGrid(Grid& grid, InventoryListIndex list, const QString& searchValue,
                       const QString& caller = {});

/// Makes the rows of the present reply the list's rows, and formats it.
void fillInventoryRows(Grid& grid, InventoryListIndex list);

/// Puts the columns back where the operator's sorts had moved them, and sorts the rows by them.
void arrangeInventoryColumns(Grid& grid, InventoryListIndex list, QList<int> columns);

/// Removes every row of the record. Answers whether there was one.
bool removeRecordRows(Grid& grid, int id);
