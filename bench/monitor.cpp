// How long each list of the schedule monitor takes to be fetched and painted, on the large library.

#include "Goal.h"
#include "RunningMedia.h"
#include "core/Preferences.h"
#include "core/View.h"
#include "platform/Grid.h"

namespace {

constexpr double kGoalMs = 250;

struct List {
    ViewNumber view;
    const char* name;
    const char* button = nullptr; ///< What builds a list that is not refreshed.
};

constexpr List kRefreshed[] = {
    {ViewConflict, "conflicts"},         {ViewDelivery, "deliveries"},
    {ViewPickupSlips, "pickup slips"},   {ViewRoomSchedules, "room schedule"},
    {ViewLibraryRooms, "library rooms"},
};
constexpr List kPickUpLists[] = {
    {ViewEquipmentPickList, "equipment pick-up list", "cmdGetEqpLists"},
    {ViewItemPickList, "item pick-up list", "cmdGetItemLists"},
};

void measure(Goals& goals, frmMain& window, const List& list, int hours) {
    gPrefDeliveryHours = gPrefPickUpHours = gPrefRoomHours = QString::number(hours);
    // The first round of the conflicts also assigns all that has fallen due.
    const double firstMs = medianMs([&] { window.showView(list.view); }, {}, 1);
    View& view = window.view(list.view);
    const double ms = medianMs([&] {
        if (list.button)
            view.findChild<QAbstractButton*>(list.button)->click();
        else
            view.refresh();
        paint(window);
    });
    const QString what =
        QString("%1, %2 h ahead, %3 rows").arg(list.name).arg(hours).arg(view.currentGrid()->rowCount());
    goals.atMost(qPrintable(what), ms, kGoalMs);
    if (list.view == ViewConflict)
        Goals::note("  its first round", firstMs);
}

} // namespace

int main(int argc, char* argv[]) {
    RunningMedia media(argc, argv);
    // The room schedule opens on the desk's first room, which is to be a busy one.
    media.db().run("UPDATE room SET number = 'A1', location_id = (SELECT id FROM location WHERE code = "
                   "'MEDIA') WHERE id = ?",
                   LargeLibrary::kRooms.first);

    Goals goals;
    constexpr int kWholeDay = 24;
    for (const int hours : {1, kWholeDay})
        for (const List& list : kRefreshed)
            measure(goals, media.window(), list, hours);
    for (const List& list : kPickUpLists)
        measure(goals, media.window(), list, kWholeDay);
    return goals.exitCode();
}
