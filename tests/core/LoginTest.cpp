#include "core/Login.h"

#include "core/BookingDesks.h"
#include "core/Categories.h"
#include "core/Privileges.h"
#include "core/Staff.h"
#include "core/frmLocation.h"
#include "platform/Grid.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "support/media/MediaTest.h"

#include <QTextBrowser>

namespace {

using testing::ElementsAre;

using LogIn = MediaTest;

TEST_F(LogIn, EachLogInReplacesDeskAndRights) {
    EXPECT_TRUE(gCanQuickDischarge && gCanOverrideOther && gHasRoomAccess);
    EXPECT_FALSE(gBookingViewOnly);
    EXPECT_GT(gAllLocations.size(), gOperatorLocations.size());

    logIn("desk", "MUSIC");
    EXPECT_EQ(gLocationName, "Music Library");
    EXPECT_FALSE(gCanOverrideOther);

    logIn("viewer");
    EXPECT_TRUE(gBookingViewOnly && gEquipViewOnly && gRoomViewOnly && gMaintViewOnly && gHasBookingAccess);
    EXPECT_FALSE(gCanQuickDischarge);
}

TEST_F(LogIn, OnlyACapitalYGrantsAndAnyBookingRightGivesAccess) {
    SetPrivilegeFlags({{"RMV", "y"}, {"BKREN", "Y"}, {"EQV", "Y"}, {"EQDEL", "Y"}});
    EXPECT_FALSE(gHasRoomAccess);
    EXPECT_TRUE(gHasBookingAccess);
    EXPECT_TRUE(gHasEquipmentAccess);
    EXPECT_FALSE(gEquipViewOnly || gBookingViewOnly);
}

TEST_F(LogIn, PatronNotesNeedTheRightToViewPatrons) {
    grantOnly({"BKV"});
    showPatronNotes(1, "Abbott");
    EXPECT_TRUE(calls.patronNotes.isEmpty());
    grantOnly({"PAV"});
    showPatronNotes(1, "Abbott");
    EXPECT_EQ(calls.patronNotes.size(), 1);
}

TEST_F(LogIn, TheMonitorWatchesOnlyTheOperatorsOwnDesks) {
    const int media = library.location("MEDIA");
    const int music = library.location("MUSIC");
    EXPECT_THAT(monitoredDesks(), ElementsAre(media));
    gBookingDeskLocations = {kAllDesks};
    EXPECT_EQ(monitoredDesks().size(), 3);
    gBookingDeskLocations = {music};
    EXPECT_THAT(monitoredDesks(), ElementsAre(music));
    logIn("viewer");
    EXPECT_THAT(monitoredDesks(), ElementsAre(media));
}

TEST_F(LogIn, CategoriesKeepTheirCountsAndSurviveAFailedReload) {
    EXPECT_TRUE(std::ranges::any_of(gRoomTypes, &Category::isStorage));
    const Category first = gEquipTypes.first();
    AdjustCategoryCount(KindEquipment, first.id, CountChange::Up);
    AdjustCategoryCount(KindEquipment, -1, CountChange::Down);

    wire.answerOnce("GETECAT", Status::NothingFound);
    LoadCategories(KindEquipment);
    EXPECT_EQ(gEquipTypes.first().count, first.count + 1);
    LoadCategories(KindEquipment);
    EXPECT_EQ(gEquipTypes.first().count, first.count);

    wire.answerOnce("GETMYER", {});
    LoadCategories(KindMaintenance);
    EXPECT_THAT(gMediaYears, ElementsAre(testNow().date().year()));
}

TEST_F(LogIn, AChangeToStaffIsQuestionedOnlyWhenItAffectsBookings) {
    gStaff = {{11, "Idle", true, 0}, {12, "Away", false, 3}, {13, "Busy", true, 1}};
    Grid grid;
    grid.setMultiSelect(true);
    fillStaffGrid(grid);
    grid.setSelectedRows({1, 2});

    EXPECT_TRUE(ConfirmStaffChange(grid, StaffChange::Deactivate));
    expectMessage("Staff selected for delete currently have bookings assigned to them.  Continue?",
                  Answer::No);
    EXPECT_FALSE(ConfirmStaffChange(grid, StaffChange::Delete));

    grid.setSelectedRows({1, 3});
    expectMessage(containing("for deactivation"), Answer::Yes);
    EXPECT_TRUE(ConfirmStaffChange(grid, StaffChange::Deactivate));
    WriteSelectedStaffTags(grid);
    gRequest.Send("GETOPS");
    EXPECT_THAT(wire.last("GETOPS").texts("PID"), ElementsAre("11", "13"));
}

TEST_F(LogIn, F1AtTheDeskChoiceTellsHowToChoose) {
    setHelpFile(programPath("Media.chm"));
    frmLocation choice(gOperatorLocations);
    expectDialog<frmLocation>([](frmLocation& dialog) {
        press(dialog, Qt::Key_F1);
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto viewer = std::ranges::find(windows, "HelpViewer", &QObject::objectName);
        click(dialog, "cmdOK");
        ASSERT_NE(viewer, windows.end());
        EXPECT_THAT(find<QTextBrowser>(**viewer, "txtTopic").toPlainText().toStdString(),
                    testing::HasSubstr("Choosing a booking desk"));
    });
    choice.showModal();
    setHelpFile({});
}

} // namespace
