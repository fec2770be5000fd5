#pragma once

#include "protocol/DeskSearch.h"

#include <optional>
#include <span>

/// An entry of a search-type list. The preferences store its place in the list.
struct DeskSearchEntry {
    const char* caption;
    DeskSearchType type;
    std::optional<CallNumberType> callNumberType;
};

/// The entries of the charge view's list, or the discharge view's.
std::span<const DeskSearchEntry> deskSearchEntries(DeskPurpose purpose);
