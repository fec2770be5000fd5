#pragma once

#include "core/InventoryLists.h"
#include "core/RecordOpener.h"
#include "core/View.h"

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
    virtual void recordDeleted(int id) { removeRecordRows(*currentGrid(), id); }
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
InventoryView* loadedInventoryView(RecordKind kind);

/// Rebuilds the main window's tree of the kind, and ends the wait state.
void BuildMainTrees(RecordKind kind);

/// Selects the node of `gOpenType` in the main window's tree of the kind.
void SelectTypeNode(RecordKind kind);

/// After a save: makes the type `gOpenType`, selects it in the main window's tree and lists its records.
void RefreshMainList(RecordKind kind, const RecordType& type);
