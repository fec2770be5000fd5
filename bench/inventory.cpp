// Lists 5,000 pieces of one type in the main window, and sorts them.

#include "Goal.h"
#include "LargeLibrary.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "core/GridSorting.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/Wiring.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/inventory/TypeBrowser.h"
#include "platform/Application.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

namespace {

constexpr int kType = LargeLibrary::kEquipmentTypes.first;

void logIn() {
    gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
    gSession.signOn("admin");
    LoadOperatorLocations();
    EnterLocation(gOperatorLocations.value(0));
    mainWindow().operatorLoggedIn();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    LargeLibrary library;
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    const QApplication application(argc, argv);
    setUpApplication(kMediaSettings, "Benchmark");

    const LargeLibrary::Ids pieces = LargeLibrary::kPieces;
    library.db().run("UPDATE equipment SET equipment_type_id = ? WHERE id BETWEEN ? AND ?", kType,
                     pieces.first, pieces.at(pieces.count - 1));
    const auto server = std::make_shared<server::EmbeddedTransport>(library.path());
    server->open();
    gRequest.setTransport(server);
    WireView<EquipmentView>(ViewEquipment);

    frmMain window;
    ApplyPreferences();
    window.showModeless();
    logIn();
    window.showView(ViewEquipment);
    InventoryView& view = *LoadedInventoryView(KindEquipment);
    Grid& list = *view.currentGrid();

    const auto paint = [&] {
        QApplication::processEvents();
        window.repaint();
    };
    const auto empty = [&] {
        view.shown();
        paint();
    };
    const auto fill = [&] {
        view.listType({kType, "Pieces"});
        paint();
    };
    const auto sort = [&] {
        MoveAndSort(list, list.columnHeaded("Serial"), Qt::DescendingOrder, SortStyle::Inventory);
        paint();
    };

    Goals goals;
    Goals::note("The server's answer alone", medianMs([] { gRequest.Send("GETEITM", {{"ETI", kType}}); }));
    goals.atMost("5,000 pieces of one type, listed and painted", medianMs(fill, empty), 150);
    goals.atMost("The same, sorted and painted", medianMs(sort, fill), 50);
    goals.atMost("Pieces missing from the list", pieces.count - list.rowCount(), 0, "rows");
    return goals.exitCode();
}
