#include "mainwindow/ViewTable.h"

#include "core/Preferences.h"
#include "core/Privileges.h"

#include <algorithm>

namespace {

using enum ViewGroup;
using enum MergeMenu;

// clang-format off
constexpr ViewEntry kViews[] = {
    {ViewRooms, Inventory, "mnuViewInventoryRooms", "Rooms", "go-home", &gHasRoomAccess, KindRoom, Shown},
    {ViewEquipment, Inventory, "mnuViewInventoryEquipment", "Equipment", "camera-video", &gHasEquipmentAccess,
     KindEquipment, Shown},
    {ViewEquipmentGroups, Inventory, "mnuViewInventoryGroups", "Equipment Groups", "package-x-generic",
     &gHasEquipmentAccess, KindGroup, Shown},
    {ViewMaintenance, Inventory, "mnuViewInventoryMaintenance", "Equipment Maintenance", "applications-engineering",
     &gHasMaintenanceAccess, KindMaintenance, Shown},

    {ViewCharge, Schedule, "mnuViewScheduleCharge", "Charge", "document-export", &gCanChargeBooking},
    {ViewDischarge, Schedule, "mnuViewScheduleDischarge", "Discharge", "document-import", &gCanDischargeBooking},
    {ViewQuickDischarge, Schedule, "mnuViewScheduleQuickDischarge", "Quick Discharge", "view-barcode",
     &gCanQuickDischarge},
    {ViewDay, Schedule, "mnuViewScheduleDay", "Day View", "go-jump-today", &gHasBookingAccess, KindBooking, Shown},
    {ViewMonth, Schedule, "mnuViewScheduleMonth", "Month View", "view-calendar-month", &gHasBookingAccess, {}, Hidden},
    {ViewYear, Schedule, "mnuViewScheduleYear", "Year View", "view-calendar-timeline", &gHasBookingAccess, {}, Hidden},

    {ViewStaff, Staffing, "mnuViewStaff", "&Staff", "system-users"},

    {ViewConflict, Monitor, "mnuViewDaemonConflict", "Conflict Resolution && Warning", "dialog-warning", nullptr,
     KindBooking, Hidden, "Conflict Resolution and Warning"},
    {ViewDelivery, Monitor, "mnuViewDaemonDelivery", "Delivery and Cleanup Notification", "mail-send", nullptr,
     KindBooking, Hidden},
    {ViewPickupSlips, Monitor, "mnuViewDaemonPickup", "Pickup Slips", "view-pim-notes", nullptr, KindBooking, Hidden},
    {ViewRoomSchedules, Monitor, "mnuViewDaemonRooms", "Room Schedules", "view-calendar-week", nullptr, {}, Hidden},
    {ViewLibraryRooms, Monitor, "mnuViewDaemonLibRooms", "Library Media Scheduled Rooms", "view-presentation", nullptr,
     KindBooking, Hidden, "Library Media Room Schedules"},
    {ViewEquipmentPickList, Monitor, "mnuViewDaemonEquipmentPickUpList", "Equipment Pick List", "view-pim-tasks",
     nullptr, {}, Unchanged, "Equipment Pick Up List"},
    {ViewItemPickList, Monitor, "mnuViewDaemonItemPickUpList", "Item Pick List", "view-media-playlist", nullptr, {},
     Unchanged, "Item Pick Up List"},
};
// clang-format on

int preferredView() {
    return gPrefView == ViewLast ? gLastView : gPrefView;
}

/// The first of the views that the operator may use; Staff is open to everyone.
ViewNumber firstPermitted(std::initializer_list<ViewNumber> views) {
    const auto found =
        std::ranges::find_if(views, [](ViewNumber view) { return viewEntry(view).isPermitted(); });
    return found == views.end() ? ViewStaff : *found;
}

ViewNumber standardDefaultView(int preferred) {
    const auto view = static_cast<ViewNumber>(std::clamp<int>(preferred, ViewDay, ViewQuickDischarge));
    switch (preferred) {
    case ViewRooms:
    case ViewMaintenance: return firstPermitted({view, ViewEquipment, ViewRooms, ViewMaintenance, ViewDay});
    case ViewEquipment:
    case ViewEquipmentGroups: return firstPermitted({view, ViewRooms, ViewMaintenance, ViewDay});
    case ViewStaff: return ViewStaff;
    case ViewCharge:
    case ViewDischarge:
    case ViewQuickDischarge:
        return firstPermitted({view, ViewDay, ViewRooms, ViewEquipment, ViewMaintenance});
    default: return gCanAddBooking ? ViewDay : ViewStaff;
    }
}

} // namespace

QString ViewEntry::name() const {
    return QString(caption).replace("&&", "\n").remove('&').replace('\n', '&');
}

QString ViewEntry::title() const {
    switch (group) {
    case Inventory: return " Inventory - " + name();
    case Schedule: return " Booking Schedule - " + name();
    case Monitor: return " Schedule Monitor - " + name();
    case Staffing: break;
    }
    return " " + name();
}

QString ViewEntry::viewBoxText() const {
    QString words = viewBoxName ? QString(viewBoxName) : name();
    switch (group) {
    case Inventory: return "Inventory - " + words;
    case Schedule: return "Schedule - " + words;
    case Monitor: return "Schedule Monitor - " + words;
    case Staffing: break;
    }
    return words;
}

std::span<const ViewEntry> viewTable() {
    return kViews;
}

const ViewEntry& viewEntry(ViewNumber number) {
    return *std::ranges::find(kViews, number, &ViewEntry::number);
}

Mode startMode() {
    const bool namesAView = gPrefView >= ViewDay && gPrefView < ViewLast;
    return isMonitorList(namesAView ? gPrefView : gLastView) ? ModeDaemon : ModeStandard;
}

ViewNumber defaultView(Mode mode) {
    const int preferred = preferredView();
    if (mode == ModeDaemon)
        return isMonitorList(preferred) ? static_cast<ViewNumber>(preferred) : ViewConflict;
    return standardDefaultView(preferred);
}

int lastViewNumber(std::optional<ViewNumber> shown) {
    return shown && *shown < ViewLast ? *shown : ViewDay;
}
