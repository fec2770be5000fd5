#pragma once

#include <string_view>

/// A use of a policy group's calendars, with the transactions that list, assign and remove them.
struct CalendarPurpose {
    const char* caption; ///< The tab in the administration program.
    const char* name;    ///< The word under which the library keeps an assignment.
    std::string_view list, assign, remove;
};

inline constexpr CalendarPurpose kCalendarPurposes[] = {
    {"Delivery", "delivery", "LstMSDCal", "AddMSDCal", "DelMSDCal"},
    {"Pickup", "pickup", "LstMSPCal", "AddMSPCal", "DelMSPCal"},
    {"Room", "room", "LstMSRCal", "AddMSRCal", "DelMSRCal"},
};
