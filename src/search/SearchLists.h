#pragma once

#include "core/IdNameBean.h"

#include <QList>

#include <map>

/// What a list of the search window offers after "(none)".
enum class SearchList {
    None,
    EquipmentTypes,
    GroupTypes,
    RoomTypes,
    Locations,
    Staff,
    RoomDetails,
    EquipmentStatuses,
    RoomStatuses,
    MaintenanceDetails,
};

using SearchLists = std::map<SearchList, QList<IdNameBean>>;

/// Every list: from what the log-in has loaded, and the rest from the server. A refusal is shown, and its
/// list is what the reply holds.
SearchLists loadSearchLists();
