#pragma once

// The one shared search window, and the pickers that it serves as. Media's wiring hands them to the core.

#include "core/IdNameBean.h"
#include "core/Wiring.h"
#include "search/frmFind.h"

#include <optional>

/// Shows the one shared search window. Without an area it stays as it was.
void showSearchBrowser(std::optional<SearchArea> area);
/// Closes the shared search window, where it is open.
void closeSearchBrowser();

/// Asks the operator to choose through the search window in one of its picker modes: the chosen record's
/// id and name, or nothing for Cancel.
std::optional<IdNameBean> pickFromSearch(FindMode mode);

/// "Find Staff": the id and the name of the patron whom the operator chooses, or nothing for Cancel.
std::optional<IdNameBean> pickStaffMember();
