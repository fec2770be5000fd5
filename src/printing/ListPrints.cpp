#include "printing/ListPrints.h"

#include "core/Login.h"
#include "core/Preferences.h"
#include "platform/Grid.h"
#include "printing/Document.h"

namespace {

constexpr int kListPoints = 6;
/// What a column is given beyond its width on the screen.
constexpr int kExtraTwips = 200;
/// The width of a column that is printed although it has none on the screen.
constexpr int kHiddenTwips = 1200;

/// The columns from left to right that are on the screen, or hidden and not before `firstHidden`. Those
/// that only serve to sort by time stay out.
GridTable printedColumns(const Grid& grid, int firstHidden) {
    static const QStringList kSortColumns{"Time24", "Start Time24", "End Time24"};
    const QList<int> shown = grid.shownColumns();
    QList<int> columns = grid.columnsFrom(0);
    columns.removeIf([&](int column) {
        return kSortColumns.contains(grid.text(0, column)) ||
               (column < firstHidden && !shown.contains(column));
    });
    return grid.table(columns);
}

void printList(const QString& place, const QString& title, GridTable list) {
    for (int& twips : list.twips)
        twips = (twips == kHiddenColumn ? kHiddenTwips : twips) + kExtraTwips;

    Document document(title, QPageLayout::Landscape);
    document.title(place);
    document.title(title);
    document.setPoints(kListPoints);
    document.blankLine();
    document.rule();
    document.table(list.twips, list.headings, list.rows);
    document.finish(2);
}

QString scheduleTitle(ViewNumber view, const QString& subject) {
    const auto forNext = [](const char* list, const auto& hours) {
        return QStringLiteral("%1 for next %2 hours").arg(list).arg(hours);
    };
    switch (view) {
    case ViewDay: return "Bookings for " + subject;
    case ViewConflict: return "Conflicts";
    case ViewDelivery: return forNext("Deliveries Scheduled", gPrefDeliveryHours);
    case ViewPickupSlips: return forNext("Pickups Scheduled", gPrefPickUpHours);
    case ViewRoomSchedules: return "Schedule for Room: " + subject;
    case ViewLibraryRooms: return forNext("Library Media Scheduled Rooms", gPrefRoomHours);
    case ViewEquipmentPickList: return "Equipment Pick Up List: " + subject;
    case ViewItemPickList: return "Item Pick Up List: " + subject;
    default: return subject;
    }
}

} // namespace

void PrintScheduleList(ViewNumber view, const Grid& grid, const QString& subject) {
    printList(gLocationName, scheduleTitle(view, subject), printedColumns(grid, grid.columnCount()));
}

void PrintInventoryList(RecordKind kind, const Grid& grid, const QString& subject) {
    struct List {
        const char* title;
        int firstColumn;
    };
    static constexpr std::array<List, 4> kLists{
        {{"Equipment Inventory", 1}, {"Group Inventory", 2}, {"Room Inventory", 1}, {"Maintenance", 1}}};

    const List& list = kLists.at(kind);
    printList("Corvane Library - " + gLocationName, list.title + (subject.isEmpty() ? "" : " - " + subject),
              printedColumns(grid, list.firstColumn));
}
