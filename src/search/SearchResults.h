#pragma once

#include "core/RecordKind.h"
#include "platform/GridColumn.h"
#include "protocol/Reply.h"
#include "protocol/SearchCodes.h"

#include <functional>
#include <optional>

class Grid;

/// A choice of Look for and In: where it searches, and the layout of its results.
struct SearchScope {
    SearchFor searchFor;
    QString caption; ///< The entry of In; empty for a kind that has none.
    SearchIn searchIn;
    /// The first is the hidden id, whose tag names the reply's group.
    GridColumns columns;
    /// The window that opens a result. A patron has none, but counters.
    std::optional<RecordKind> opens;
};

/// The scopes of a kind of record, in the order of In.
QList<const SearchScope*> searchScopes(SearchFor kind);

/// Lays the grid out and gives it a row for each record of the reply, once. The first row becomes current.
/// `progress` is told how many rows are done, and of how many.
void FormatSearchResultsGrid(Grid& grid, const GridColumns& columns, const Reply& reply,
                             const std::function<void(int, int)>& progress);
