#include "core/Preferences.h"
#include "core/Privileges.h"
#include "mainwindow/ViewTable.h"
#include "platform/WaitGate.h"
#include "support/media/ProgramTest.h"
#include "support/media/SystemError.h"

namespace {

class Startup : public ProgramTest {
protected:
    QString panel(int number) { return find<StatusBar>(frame(), "StatusBar1").text(number); }
};

TEST_F(Startup, TheOperatorChoosesADeskAndStartsInRooms) {
    start("admin", "Science Library");
    EXPECT_EQ(panel(1), "Science Library");
    EXPECT_EQ(frame().currentView(), ViewRooms);
    EXPECT_EQ(find<Action>(frame(), "mnuFileLogoff").text(), "Log &Off admin");
    EXPECT_FALSE(isWaiting());
    EXPECT_EQ(Form::loaded().size(), 1);
}

TEST_F(Startup, TheProgramEndsWithoutAnOperatorADeskOrPrivileges) {
    expectDialog("frmLogin", [](QWidget& dialog) { click(dialog, "cmdCancel"); });
    EXPECT_TRUE(endsProgram([&] { launch(); }));

    expectSignOn("nodesk");
    expectMessage("No authorized locations found for Media. Please consult your system administrator.");
    EXPECT_TRUE(endsProgram([&] { launch(); }));

    wire.answerOnce("SLL", Status::OperationFailed);
    expectSignOn("viewer");
    expectSystemError();
    EXPECT_TRUE(endsProgram([&] { launch(); }));
}

TEST_F(Startup, WithoutALibraryThereIsNoMainWindow) {
    wire.refuseToOpen("The library is missing.");
    expectMessage(containing("The library is missing."));
    EXPECT_FALSE(launch());
    EXPECT_TRUE(Form::loaded().isEmpty());
}

TEST_F(Startup, AViewOnlyOperatorIsOneInTheMonitorToo) {
    storePreference("View", "9");
    start("viewer");
    EXPECT_EQ(gMode, ModeDaemon);
    EXPECT_EQ(frame().currentView(), ViewDelivery);
    EXPECT_TRUE(gBookingViewOnly);
}

TEST_F(Startup, TheNextRunCanStartInTheLastView) {
    storePreference("View", "15");
    // The installation's own ini file is left alone.
    gWiring.afterStartup.clear();
    start();
    for (const auto& [closedIn, next] : {std::pair{ViewEquipmentGroups, ViewEquipmentGroups},
                                         {ViewPickupSlips, ViewPickupSlips},
                                         {ViewQuickDischarge, ViewDay}}) {
        open(closedIn);
        EXPECT_TRUE(endsProgram([&] { click(frame(), "mnuFileExit"); }));
        start();
        EXPECT_EQ(frame().currentView(), next);
    }
}

TEST_F(Startup, TheStartViewIsOneThatTheOperatorMayUse) {
    struct Case {
        int view, lastView;
        std::vector<Tag> rights;
        ViewNumber expected;
    };
    const Case cases[] = {
        {1, 0, {"BKADD"}, ViewDay},
        {0, 0, {"BKV"}, ViewStaff},
        {3, 0, {"EQV"}, ViewEquipment},
        {5, 0, {"RMV", "EQMV"}, ViewRooms},
        {6, 0, {"RMV", "EQV"}, ViewEquipment},
        {6, 0, {"RMV"}, ViewRooms},
        {3, 0, {"EQMV"}, ViewMaintenance},
        {4, 0, {"BKV"}, ViewDay},
        {4, 0, {}, ViewStaff},
        {13, 0, {"BKCHA"}, ViewCharge},
        {15, 13, {"BKV"}, ViewDay},
        {14, 0, {"RMV"}, ViewRooms},
        {15, 15, {"BKDIS"}, ViewQuickDischarge},
        {15, 10, {}, ViewPickupSlips},
        {15, 99, {"BKADD"}, ViewDay},
        {-3, -3, {}, ViewStaff},
    };
    for (const Case& each : cases) {
        gPrefView = each.view;
        gLastView = each.lastView;
        SetPrivilegeFlags(privilegesReply(each.rights).fields);
        EXPECT_EQ(defaultView(startMode()), each.expected) << "case " << &each - cases;
    }
}

} // namespace
