// How long each list of the schedule monitor takes to be fetched and painted, on the large library.

#include "Goal.h"
#include "LargeLibrary.h"
#include "clientlib/ServerRequest.h"
#include "common/Startup.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/View.h"
#include "mainwindow/frmMain.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "platform/Grid.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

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

void logIn(frmMain& window) {
    if (gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}}) != Status::Ok)
        server::fail("cannot sign on");
    gSession.signOn("admin");
    LoadOperatorLocations();
    EnterLocation(Location(*std::ranges::find(gOperatorLocations, "Media Center", &Location::name)));
    window.operatorLoggedIn();
}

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
        window.repaint();
    });
    const QString what =
        QString("%1, %2 h ahead, %3 rows").arg(list.name).arg(hours).arg(view.currentGrid()->rowCount());
    goals.atMost(qPrintable(what), ms, kGoalMs);
    if (list.view == ViewConflict)
        Goals::note("  its first round", firstMs);
}

} // namespace

int main(int argc, char* argv[]) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setUpApplication(kMediaSettings, kMediaProgram.info.title);

    LargeLibrary library;
    // The room schedule opens on the desk's first room, which is to be a busy one.
    library.db().run("UPDATE room SET number = 'A1', location_id = (SELECT id FROM location WHERE code = "
                     "'MEDIA') WHERE id = ?",
                     LargeLibrary::kRooms.first);
    const auto transport = std::make_shared<server::EmbeddedTransport>(library.path());
    if (const auto problem = transport->open())
        server::fail(*problem);
    gRequest.setTransport(transport);
    gSession.Initialize(kMediaProgram.info, {});
    WireMedia();
    frmMain window;
    ApplyPreferences();
    window.showModeless();
    logIn(window);
    QApplication::processEvents();

    Goals goals;
    constexpr int kWholeDay = 24;
    for (const int hours : {1, kWholeDay})
        for (const List& list : kRefreshed)
            measure(goals, window, list, hours);
    for (const List& list : kPickUpLists)
        measure(goals, window, list, kWholeDay);
    return goals.exitCode();
}
