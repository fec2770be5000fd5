// Lists 5,000 pieces of one type in the main window, and sorts them.

#include "Goal.h"
#include "RunningMedia.h"
#include "clientlib/ServerRequest.h"
#include "core/GridSorting.h"
#include "mainwindow/inventory/TypeBrowser.h"

namespace {

constexpr int kType = LargeLibrary::kEquipmentTypes.first;

} // namespace

int main(int argc, char** argv) {
    RunningMedia media(argc, argv);
    const LargeLibrary::Ids pieces = LargeLibrary::kPieces;
    media.db().run("UPDATE equipment SET equipment_type_id = ? WHERE id BETWEEN ? AND ?", kType, pieces.first,
                   pieces.at(pieces.count - 1));
    frmMain& window = media.window();
    window.showView(ViewEquipment);
    InventoryView& view = *loadedInventoryView(KindEquipment);
    Grid& list = *view.currentGrid();

    const auto empty = [&] {
        view.shown();
        paint(window);
    };
    const auto fill = [&] {
        view.listType({kType, "Pieces"});
        paint(window);
    };
    const auto sort = [&] {
        moveAndSort(list, list.columnHeaded("Serial"), Qt::DescendingOrder, SortStyle::Inventory);
        paint(window);
    };

    Goals goals;
    Goals::note("The server's answer alone", medianMs([] { gRequest.Send("GETEITM", {{"ETI", kType}}); }));
    goals.atMost("5,000 pieces of one type, listed and painted", medianMs(fill, empty), 150);
    goals.atMost("The same, sorted and painted", medianMs(sort, fill), 50);
    goals.atMost("Pieces missing from the list", pieces.count - list.rowCount(), 0, "rows");
    return goals.exitCode();
}
