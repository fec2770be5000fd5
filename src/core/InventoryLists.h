#pragma once

#include "core/RecordOpener.h"
#include "core/View.h"

/// The main window's lists of inventory. The first four have the numbers of their records' kinds.
enum InventoryListIndex { ListEquipment, ListGroups, ListRooms, ListMaintenance, ListMembers };

/// Columns of the group list that are hidden and read.
constexpr int kGroupHasMembersColumn = 1; ///< The number of members.
constexpr int kGroupNumberColumn = 2;

/// Gives a list its columns and empties it.
void BuildInventoryFlexArray(Grid& grid, InventoryListIndex list);

/// Refills a list from the server, with progress in the status bar, and formats it. `searchValue` is a
/// type's id, or a month's first day for maintenance; nothing happens when it is empty. The members list
/// has FillInventoryRows alone. The caller holds the wait state.
void FillInventoryGrid(Grid& grid, InventoryListIndex list, const QString& searchValue,
                       const QString& caller = {});

/// Makes the rows of the present reply the list's rows, and formats it.
void FillInventoryRows(Grid& grid, InventoryListIndex list);

/// Removes every row of the record. Answers whether there was one.
bool RemoveRecordRows(Grid& grid, int id);

/// An inventory view of the main window, as the record windows see it.
class InventoryView : public View {
public:
    /// Rebuilds the tree from the category tables.
    virtual void BuildMainTree() = 0;
    /// Selects the node of the type with exactly this name, if there is one. The list stays as it is.
    virtual void selectType(const QString& name) = 0;
    /// Fills the list with the records of the type.
    virtual void listType(const RecordType& type) = 0;
    /// The record is gone: drops its rows.
    virtual void recordDeleted(int id) { RemoveRecordRows(*currentGrid(), id); }
    /// Shows no row as selected.
    virtual void clearHighlight() = 0;

    // The members pane of the group view.
    virtual bool membersShown() const { return false; }
    /// Refills the pane when it is shown.
    virtual void refreshMembers() {}
    virtual void hideMembers() {}
};

/// The main window's view of a kind, or null while it has not been needed since the log-in. Its
/// `refresh` lists the type or month last chosen again.
InventoryView* LoadedInventoryView(RecordKind kind);

/// Rebuilds the main window's tree of the kind, and ends the wait state.
void BuildMainTrees(RecordKind kind);

/// Selects the node of `gOpenType` in the main window's tree of the kind.
void SelectTypeNode(RecordKind kind);

/// After a save: makes the type `gOpenType`, selects it in the main window's tree and lists its records.
void RefreshMainList(RecordKind kind, const RecordType& type);
