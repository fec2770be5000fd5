#pragma once

/// The views of the main window. The numbers up to 15 are stored in the preferences.
enum ViewNumber {
    ViewDay = 0,
    ViewMonth = 1,
    ViewYear = 2,
    ViewRooms = 3,
    ViewEquipment = 4,
    ViewEquipmentGroups = 5,
    ViewMaintenance = 6,
    ViewStaff = 7,
    ViewConflict = 8,
    ViewDelivery = 9,
    ViewPickupSlips = 10,
    ViewRoomSchedules = 11,
    ViewLibraryRooms = 12,
    ViewCharge = 13,
    ViewDischarge = 14,
    ViewQuickDischarge = 15,
    ViewEquipmentPickList = 16,
    ViewItemPickList = 17,
};

/// As the "View" preference: start where the last run ended.
constexpr int ViewLast = 15;

/// The five monitor lists, which the timer refreshes and in which the program can start.
constexpr bool isMonitorList(int view) {
    return view >= ViewConflict && view <= ViewLibraryRooms;
}
