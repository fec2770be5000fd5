#include "admin/AdminTest.h"
#include "admin/policy/frmItemMatrixSettings.h"
#include "admin/policy/frmMatrixSettings.h"
#include "admin/policy/frmPolicyCalendar.h"
#include "admin/policy/frmPolicyGroups.h"
#include "admin/policy/frmPolicyMatrix.h"
#include "admin/policy/frmPolicyRules.h"
#include "admin/shell/frmSecurityLocations.h"
#include "admin/shell/frmSecurityOperators.h"
#include "admin/shell/frmSecurityProfileSettings.h"
#include "admin/shell/frmSecurityProfiles.h"
#include "platform/Paths.h"
#include "protocol/Password.h"
#include "server/import/Import.h"
#include "server/store/LibraryFile.h"

namespace admin {
namespace {

using enum Status;

/// A library that holds only what an import brings, which the administrator sets up for "nodesk".
class NewLibrary : public AdminTest {
protected:
    NewLibrary() {
        server::createLibrary(m_file, [](server::Store& db) {
            server::importFolder(db, programFolder() + "/sample-library", server::HashCost::CheapForTests);
        });
        connectTo(m_file);
    }

    /// What the desk is answered for Abbott's pick-up of two discs.
    Status desk(std::string_view code) {
        const auto db = server::openLibrary(m_file);
        TestConnection connection(m_file);
        connection.ok("LOGIN", {{"OI", "nodesk"}, {"PW", encodePassword(kSamplePassword)}});
        const int location = db->one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
        const Status signOn = connection.send("SLL", {{"OI", "nodesk"}, {"LOC", location}}).status;
        if (signOn != Ok || code == "SLL")
            return signOn;
        return connection.send(code, server::toRequest(*db, {.items = {"31001", "31002"}})).status;
    }

    void giveTheOperatorADesk() {
        expectDialog<frmSecurityProfileSettings>([](frmSecurityProfileSettings& rights) {
            type(rights.txtName, "Clerk");
            choose(rights.cboBookings, "View");
            click(rights.cmdSave);
        });
        click(open<frmSecurityProfiles>("Security Profiles").cmdNew);

        auto& operators = open<frmSecurityOperators>("Operators");
        openRow(operators.vsf, "nodesk");
        pickRow(operators.vsfProfiles, "Clerk");
        click(operators.cmdSave);

        auto& locations = open<frmSecurityLocations>("Locations");
        openRow(locations.vsf, "Media Center");
        pickRow(locations.vsfProfiles, "Clerk");
    }

    void createPolicyGroup() {
        auto& groups = open<frmPolicyGroups>("Policy Groups");
        expectDialog<SettingsDialog>([](SettingsDialog& settings) {
            type(settings.txtName, "Campus");
            click(settings.cmdSave);
        });
        click(groups.cmdNew);
        workIn<frmPolicyLocations>(groups.cmdLocation, [](frmPolicyLocations& dialog) {
            click(dialog.cmdNew);
            openRow(dialog.vsfLocs, "Media Center");
            click(dialog.properties.chkBooking);
            click(dialog.properties.chkPickup);
            click(dialog.cmdNext);
        });
    }

    void keepDiscsInTheLibrary() {
        auto& settings = open<frmMatrixSettings>("Policy Settings");
        choose(settings.tabMatrix, "Item");
        expectDialog<frmItemMatrixSettings>([](frmItemMatrixSettings& dialog) {
            type(dialog.txtName, "Delivery Only");
            click(dialog.terms.chkDeliver);
            choose(dialog.terms.cboBookingInterval, "Unlimited");
            click(dialog.cmdSave);
        });
        click(settings.cmdNew);
        workIn<frmPolicyMatrix>(open<frmPolicyGroups>("Policy Groups").cmdMatrix,
                                [](frmPolicyMatrix& dialog) {
                                    choose(dialog.tabMatrix, "Item");
                                    click(dialog.cmdNew);
                                    pickRow(dialog.vsfType, "DVD");
                                    pickRow(dialog.vsfSettings, "Delivery Only");
                                    click(dialog.cmdSave);
                                });
    }

private:
    const QString m_file = testPath("new-library.db");
};

TEST_F(NewLibrary, EachStepOfTheSetUpChangesWhatTheDeskIsAnswered) {
    start();
    EXPECT_EQ(desk("SLL"), OperationFailed);
    giveTheOperatorADesk();
    EXPECT_EQ(desk("SLL"), Ok);

    createPolicyGroup();
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    EXPECT_EQ(desk("CPUPTM"), CalendarConflict);
    workIn<frmPolicyCalendar>(groups.cmdCalendar, [](frmPolicyCalendar& dialog) {
        choose(dialog.tabMatrix, "Pickup");
        openRow(dialog.vsf(1), "Around the Clock");
    });
    EXPECT_EQ(desk("CPUPTM"), Ok);

    EXPECT_EQ(desk("VIUL"), Ok);
    workIn<frmPolicyRules>(groups.cmdRules, [](frmPolicyRules& dialog) {
        click(dialog.cmdEdit);
        click(dialog, "chkMaxItems");
        type(find(dialog, "txtMaxItems"), "1");
        click(dialog.page().cmdSave);
    });
    EXPECT_EQ(desk("VIUL"), ItemsRefused);

    EXPECT_EQ(desk("VALPLO"), Ok);
    keepDiscsInTheLibrary();
    EXPECT_EQ(desk("VALPLO"), CannotPickUp);

    EXPECT_EQ(desk("NEWBK"), OperationFailed);
    expectDialog<frmSecurityProfileSettings>([](frmSecurityProfileSettings& rights) {
        choose(rights.cboBookings, "View/Add/Update");
        click(rights.cmdSave);
    });
    click(open<frmSecurityProfiles>("Security Profiles").cmdSetting);
    // Only an override lets the booking past the new limit of one item.
    EXPECT_EQ(desk("NEWBK"), OverItemLimit);
}

} // namespace
} // namespace admin
