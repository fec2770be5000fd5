#include "admin/AdminTest.h"
#include "admin/shell/frmSecurityLocations.h"
#include "admin/shell/frmSecurityOperators.h"
#include "admin/shell/frmSecurityProfileSettings.h"
#include "admin/shell/frmSecurityProfiles.h"

namespace admin {
namespace {

using testing::ElementsAre;
using Rights = frmSecurityProfileSettings;
using Security = AdminTest;

/// Beyond what 16 bits hold.
constexpr int kLargeId = 40'000;

TEST_F(Security, TheBoxesFollowTheLevels) {
    auto& window = open<frmSecurityProfiles>("Security Profiles");
    expectDialog<Rights>([](Rights& rights) {
        EXPECT_FALSE(rights.cmdSave.isEnabled() || rights.chkHistorical.isEnabled());
        type(rights.txtName, " Evening Desk ");
        choose(rights.cboRoom, "View/Add/Update");
        choose(rights.cboEquipment, "View/Add/Update");
        choose(rights.cboBookings, "View");
        EXPECT_FALSE(rights.chkRemoveEquipment.isEnabled());
        click(rights.chkHistorical);

        choose(rights.cboBookings, "View/Add/Update/Cancel");
        click(rights.chkRemoveEquipment);
        choose(rights.cboEquipment, "View/Add/Update/Delete");
        EXPECT_FALSE(rights.chkRemoveEquipment.isChecked());
        click(rights.chkRemoveEquipment);

        click(rights.chkOverrideAll);
        EXPECT_FALSE(rights.chkOverridePatron.isEnabled() || rights.chkOverrideItem.isEnabled());
        click(rights.cmdSave);
    });
    click(window.cmdNew);
    const QString rights = "PN=Evening Desk EV=Y EA=Y EU=Y ED=Y MV=N MA=N MU=N MD=N RV=Y RA=Y RU=Y RD=N "
                           "IV=N IA=N IU=N IX=N PV=N PA=N PU=N PD=N PC=N BV=Y BA=Y BU=Y BC=Y "
                           "BVH=Y BCH=N BD=N BR=N BCD=N BBP=Y BBI=Y BBO=Y EBM=Y";
    EXPECT_EQ(spelled(script->last("AddMSSecPro")), rights);

    // Opened and saved again, it has lost nothing to the rules.
    expectDialog<Rights>([](Rights& again) { click(again.cmdSave); });
    click(window.cmdSetting);
    EXPECT_EQ(spelled(script->last("UpdMSSecPro")),
              rights + " ID=" + QString::number(window.vsf.currentId()));
}

TEST_F(Security, OnlyASavedNameReachesTheList) {
    auto& window = open<frmSecurityProfiles>("Security Profiles");
    expectDialog<Rights>([](Rights& rights) {
        type(rights.txtName, "Dismissed");
        press(rights, Qt::Key_Escape);
    });
    click(window.cmdNew);
    EXPECT_TRUE(window.cmdNew.isEnabled());

    openRow(window.vsf, "Desk Staff");
    EXPECT_THAT(columnTexts(window.related, 0), ElementsAre("desk"));
    expectDialog<Rights>([](Rights& rights) {
        type(rights.txtName, "Supervisor");
        expectMessage("A record already exists with that Security Profile Settings Name.");
        click(rights.cmdSave);
        press(rights, Qt::Key_Escape);
    });
    click(window.cmdSetting);
    expectDialog<Rights>([](Rights& rights) {
        EXPECT_EQ(rights.txtName.text(), "Desk Staff");
        type(rights.txtName, "team");
        click(rights.cmdSave);
    });
    click(window.cmdSetting);
    click(window.cmdClose);

    EXPECT_THAT(columnTexts(window.vsf, 0), ElementsAre("Supervisor", "team", "View Only"));
    EXPECT_EQ(window.vsf.currentText(), "team");
}

TEST_F(Security, DeletingAProfileWarnsOfItsOperators) {
    library.db().run("DELETE FROM security_profile_operator WHERE security_profile_id = ?",
                     library.id("security_profile", "View Only"));
    auto& window = open<frmSecurityProfiles>("Security Profiles");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        pickRow(window.vsf, "Desk Staff");
        expectMessage("There are operators assigned to this profile. Are you sure?", answer);
        click(window.cmdDelete);
    }
    pickRow(window.vsf, "View Only");
    expectMessage("You will delete \"View Only\"\n\nAre you sure?", Answer::Yes);
    click(window.cmdDelete);
    EXPECT_THAT(columnTexts(window.vsf, 0), ElementsAre("Supervisor"));
}

TEST_F(Security, AnOperatorGetsChangesAndLosesAProfile) {
    library.db().insert("security_profile", {{"id", kLargeId}, {"name", "Night Desk"}});
    auto& window = open<frmSecurityOperators>("Operators");
    const std::pair<const char*, const char*> steps[] = {
        {"View Only", "AddMSOper"}, {"Night Desk", "UpdMSOper"}, {"<none>", "DelMSOper"}};
    for (const auto& [profile, code] : steps) {
        openRow(window.vsf, "nodesk");
        EXPECT_EQ(window.vsfProfiles.currentText(), window.vsf.currentText(2));
        EXPECT_FALSE(window.cmdSave.isEnabled());
        pickRow(window.vsfProfiles, profile);
        click(window.cmdSave);
        EXPECT_EQ(script->codes().last(), code);
        EXPECT_EQ(window.vsf.currentText(2), profile);
    }
    EXPECT_EQ(spelled(script->last("DelMSOper")), "OI=nodesk");
}

TEST_F(Security, EachTickAtALocationIsSavedAtOnce) {
    library.db().insert("location", {{"id", kLargeId}, {"code", "NEW"}, {"name", "New Wing"}});
    auto& window = open<frmSecurityLocations>("Locations");
    openRow(window.vsf, "Media Center");
    EXPECT_EQ(window.vsfProfiles.checkedRows().size(), 3);
    click(window.cmdClose);

    openRow(window.vsf, "New Wing");
    pickRow(window.vsfProfiles, "Supervisor");
    pickRow(window.vsfProfiles, "Desk Staff");
    press(window.vsfProfiles, Qt::Key_Space);
    script->answerOnce("AddMSLoc", Status::DatabaseError);
    expectMessage("Database error.");
    pickRow(window.vsfProfiles, "View Only");

    EXPECT_THAT(window.vsfProfiles.checkedRows(), ElementsAre(window.vsfProfiles.findRow(0, "Supervisor")));
    EXPECT_EQ(window.vsf.currentText(2), "1");
    // Any mouse button pressed over a profile acts on it.
    const int viewOnly = window.vsfProfiles.findRow(0, "View Only");
    QTest::mouseClick(window.vsfProfiles.viewport(), Qt::RightButton, {},
                      window.vsfProfiles.cellRect(viewOnly, 0).center());
    EXPECT_EQ(window.vsfProfiles.currentRow(), viewOnly);
    EXPECT_TRUE(window.vsfProfiles.isChecked(viewOnly));
    EXPECT_EQ(window.vsf.currentText(2), "2");
    EXPECT_NO_THROW(library.signOn("admin", "NEW"));
}

} // namespace
} // namespace admin
