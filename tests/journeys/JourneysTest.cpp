// Stories that cross the folders: the real windows of both programs, on the real server.

#include "Soundness.h"
#include "admin/policy/frmPolicyGroups.h"
#include "admin/policy/frmPolicyRules.h"
#include "admin/shell/Main.h"
#include "admin/shell/frmMain.h"
#include "bookingwindows/frmBookWiz.h"
#include "bookingwindows/frmBooking.h"
#include "bookingwindows/frmPatronCounters.h"
#include "equipment/frmEquipment.h"
#include "equipment/frmGroup.h"
#include "protocol/Password.h"
#include "rooms/frmMaintenance.h"
#include "support/HelpWatch.h"
#include "support/Prints.h"
#include "support/Views.h"
#include "support/media/ProgramTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The window that was opened last.
template <typename Window>
Window& newest() {
    return dynamic_cast<Window&>(*Form::loaded().last());
}

int rowWith(const Grid& grid, const QString& heading, const QString& text) {
    return grid.findRow(grid.columnHeaded(heading), text);
}

/// A library without bookings, and no program started yet.
class Journey : public ProgramTest {
protected:
    Journey() { library.clearBookings(); }
    ~Journey() override { expectSound(library.db()); }

    /// A new pick-up booking for tomorrow, at the window's own hours.
    frmBooking& newPickUp(const QString& patronBarcode) {
        click(frame(), "mnuFileNewPickup");
        auto& window = newest<frmBooking>();
        scan(window.requesterPage.txtRequester, patronBarcode);
        enterDay(window, 1);
        return window;
    }

    static void enterDay(BookingEditor& window, int daysFromToday) {
        const QString day = shortDate(libraryToday().addDays(daysFromToday));
        type(window.schedulePage.fpdNeedDate, day);
        type(window.schedulePage.fpdFinishDate, day);
    }

    static void scanOn(frmBooking& window, frmBooking::Tab tab, const QString& barcode) {
        click(*window.menus.mnuViewTab[tab]);
        scan(window, barcode);
    }

    QList<int> bookings() { return library.db().all<int>("SELECT id FROM booking ORDER BY start_time"); }
};

TEST_F(Journey, APolicyStopsABookingAndASupervisorOverridesIt) {
    requireHelpTopicsIn("Tolvane.chm");
    expectSignOn("admin");
    admin::frmMain& tolvane = *admin::Main({"/NOCHECK"});
    click(tolvane, "mnuFunctionMediaPolicy");
    auto& groups = loadedWindow<admin::frmPolicyGroups>();
    doubleClickRow(groups.vsf, groups.vsf.findRow(0, "Media Services"));
    expectDialog<admin::frmPolicyRules>([](admin::frmPolicyRules& rules) {
        ASSERT_EQ(rules.page().vsf.currentText(), "<Default Patron Group Rules>");
        click(rules.cmdEdit);
        click(rules, "chkMaxItems");
        type(find(rules, "txtMaxItems"), "1");
        click(rules.page().cmdSave);
        click(rules.cmdClose);
    });
    click(groups.cmdRules);
    ASSERT_TRUE(endsProgram([&] { click(tolvane.mnuFileExit); }));
    kill();

    requireHelpTopicsIn("Media.chm");
    start("desk");
    frmBooking& window = newPickUp("21001");
    scanOn(window, frmBooking::TabMedia, "31001");
    expectDialog("frmOverride", [](QWidget& stop) {
        EXPECT_THAT(textOf(stop, "lblMessage").toStdString(), HasSubstr("limit of 1."));
        EXPECT_FALSE(find(stop, "cmdOverride").isVisible());
        click(stop, "cmdCancel");
    });
    scanOn(window, frmBooking::TabMedia, "31004");
    EXPECT_EQ(window.mediaPage.faMedia.rowCount(), 1);

    const auto callSupervisor = [](QWidget& stop) {
        expectDialog("frmSupervisor", [](QWidget& signature) {
            type(find(signature, "txtLogin"), "admin");
            scan(find(signature, "txtPassword"), kSamplePassword);
        });
        click(stop, "cmdSupervisor");
    };
    expectDialog("frmOverride", callSupervisor);
    scanOn(window, frmBooking::TabMedia, "31004");
    // The save checks the maximum once more.
    expectDialog("frmOverride", callSupervisor);
    click(window.menus.mnuFileSave);
    EXPECT_THAT(library.db().all<QString>("SELECT item_count || ' by ' || created_by FROM booking_listing"),
                ElementsAre("2 by desk"));
}

TEST_F(Journey, ADeskWithoutOverridesSavesWhatASupervisorSigned) {
    start("desk");
    const auto callSupervisor = [](const char* message) {
        return [message](QWidget& stop) {
            EXPECT_THAT(textOf(stop, "lblMessage").toStdString(), HasSubstr(message));
            EXPECT_FALSE(find(stop, "cmdOverride").isVisible());
            expectDialog("frmSupervisor", [](QWidget& signature) {
                type(find(signature, "txtLogin"), "admin");
                scan(find(signature, "txtPassword"), kSamplePassword);
            });
            click(stop, "cmdSupervisor");
        };
    };
    // Ellis owes more than the policy allows, and the projector waits for a lamp.
    expectDialog("frmOverride", callSupervisor("in outstanding fees"));
    frmBooking& window = newPickUp("21036");
    expectDialog("frmOverride", callSupervisor("In Maintenance"));
    scanOn(window, frmBooking::TabEquipment, "50105");
    click(window.menus.abSaveAndClose);
    EXPECT_THAT(
        library.db().all<QString>("SELECT p.last_name || ' ' || b.equipment_count || ' by ' || "
                                  "b.created_by FROM booking_listing b JOIN patron p ON p.id = b.patron_id"),
        ElementsAre("Ellis 1 by desk"));
}

TEST_F(Journey, ANewPieceJoinsAKitThatGoesOutComesBackAndIsSentToMaintenance) {
    start();
    const auto shownStatus = [this] {
        return library.db().one<QString>("SELECT status_name FROM equipment_listing WHERE number = 'CDP-90'");
    };

    click(frame(), "mnuFileNewInvEquip");
    auto& piece = newest<frmEquipment>();
    type(piece.txtNumber, "CDP-90");
    type(piece.txtBARCODE_NO, "50690");
    choose(piece.cboType, "CD Player");
    choose(piece.place.cboLOC_NAME, "Media Center");
    choose(piece.place.cboROOM_NAME, "M001 - Equipment Store");
    click(piece.abSaveAndClose);

    View& groups = open(ViewEquipmentGroups);
    Tree& types = find<Tree>(groups, "tvwDB(1)");
    for (const TreeNode* type : types.nodes())
        if (type->text().startsWith("Presentation Kit"))
            clickNode(types, type->key());
    Grid& kits = *groups.currentGrid();
    doubleClickRow(kits, rowWith(kits, "Barcode", "59001"));
    auto& kit = newest<frmGroup>();
    choose(kit.tabs, "Members");
    scan(kit.members.txtBarOrNumber, "50690");
    click(kit.abSaveAndClose);

    frmBooking& window = newPickUp("21001");
    scanOn(window, frmBooking::TabEquipment, "59001");
    click(window.menus.abSaveAndClose);
    ASSERT_EQ(bookings().size(), 1);

    View& charge = open(ViewCharge);
    scan(charge, "21001");
    click(charge, "cmdCharge");
    EXPECT_EQ(shownStatus(), "Charged");

    View& returns = open(ViewQuickDischarge);
    choose(find(returns, "cboQuickDischargeType"), "Equipment Barcode");
    scan(find(returns, "txtQuickDischargeItem"), "59001");
    EXPECT_EQ(library.status(bookings().first()), BookingStatus::Complete);
    EXPECT_EQ(shownStatus(), "Not Charged");

    expectInput(containing("Enter an Equipment"), "50690");
    click(frame(), "mnuFileNewInvMaint");
    auto& maintenance = newest<frmMaintenance>();
    click(maintenance.chkIN_MAINT);
    click(maintenance.abSaveAndClose);
    EXPECT_EQ(shownStatus(), "In Maintenance");

    expectDialog("frmOverride", [](QWidget& stop) {
        EXPECT_THAT(textOf(stop, "lblMessage").toStdString(), HasSubstr("In Maintenance"));
        click(stop, "cmdCancel");
    });
    scanOn(newPickUp("21002"), frmBooking::TabEquipment, "59001");
}

TEST_F(Journey, AWizardBookingOfSeveralDatesReachesMonitorPickUpListAndPaper) {
    start();
    click(frame(), "mnuFileNewBookingWiz");
    auto& wizard = newest<frmBookWiz>();
    scan(wizard, "21003");
    click(wizard.cmdNext);
    click(wizard.schedulePage.cmdMultipleBookings);
    for (const int day : {1, 8, 15}) {
        enterDay(wizard, day);
        click(wizard.schedulePage.cmdAddDate);
    }
    click(wizard.cmdNext);
    scan(wizard, "31004");
    click(wizard.cmdNext);
    click(wizard.roomPage.optPickUp);
    click(wizard.cmdNext);
    scan(wizard.equipmentPage.txtEquipBarcode, "50102");
    click(wizard.cmdNext);
    expectMessage("Multiple bookings created.  Display all?", Answer::No);
    click(wizard.cmdNext);
    ASSERT_EQ(bookings().size(), 3);
    const QString first = library.confirmationNumber(bookings().first());

    Grid& slips = *open(ViewPickupSlips).currentGrid();
    EXPECT_TRUE(slips.isEmpty());
    setLibraryNow(library.db().one<QDateTime>("SELECT min(start_time) FROM booking").addSecs(-30 * 60));
    click(frame(), "mnuFileGetRequests");
    EXPECT_THAT(columnTexts(slips, "Confirmation #"), ElementsAre(first));

    View& pickUpList = open(ViewItemPickList);
    type(find(pickUpList, "fpdSpecificDate(2)"), shortDate(libraryToday()));
    expectMessage(containing("generic assignments"), Answer::Yes);
    click(pickUpList, "cmdGetItemLists");
    EXPECT_THAT(columnTexts(*pickUpList.currentGrid(), "Title"), ElementsAre("The General"));

    open(ViewPickupSlips);
    doubleClickRow(slips, 1);
    QString confirmation;
    expectDialog<frmPatronCounters>([&](frmPatronCounters& counters) {
        click(counters.cmdSelect);
        confirmation = printedText([&] { click(counters.cmdPrint); });
        click(counters.cmdClose);
    });
    press(newest<frmBooking>().requesterPage.txtRequester, Qt::Key_F4);
    for (const int booking : bookings())
        EXPECT_THAT(confirmation.toStdString(), HasSubstr(library.confirmationNumber(booking).toStdString()));
    EXPECT_EQ(confirmation.count("The General"), 3);
    EXPECT_EQ(confirmation.count("PROJ-02"), 3) << qPrintable(confirmation);
}

TEST_F(Journey, OfTwoDesksThatWantTheLastProjectorTheFirstToSaveGetsIt) {
    start();
    const std::shared_ptr<Transport> thisDesk(std::shared_ptr<void>(), &wire);
    const auto otherDesk = std::make_shared<server::EmbeddedTransport>(library.path());
    ASSERT_FALSE(otherDesk->open());
    ASSERT_TRUE(otherDesk->send("LOGIN", {{"OI", "desk"}, {"PW", encodePassword(kSamplePassword)}}).ok());
    ASSERT_TRUE(otherDesk->send("SLL", {{"LOC", library.location("SCI")}}).ok());

    // One asks for any film projector, and the other names the only one there is.
    frmBooking& mine = newPickUp("21001");
    choose(mine.tabBooking, "Equipment");
    expectDialog("frmAddEquipType", [this](QWidget& picker) {
        Tree& types = find<Tree>(picker, "tvwTypes");
        const QVariant wanted = library.id("equipment_type", "FILMP", "code");
        for (TreeNode* type : types.nodes()) {
            if (type->data() == wanted) {
                types.select(type);
                press(types, Qt::Key_Space);
            }
        }
        click(picker, "cmdOK");
    });
    click(mine.equipmentPage.cmdAddType);

    gRequest.setTransport(otherDesk);
    frmBooking& theirs = newPickUp("21002");
    scanOn(theirs, frmBooking::TabEquipment, "50701");
    click(theirs.menus.abSaveAndClose);
    ASSERT_EQ(bookings().size(), 1);

    gRequest.setTransport(thisDesk);
    expectDialog("frmErrorReport", [](QWidget& report) { click(report, "cmdOK"); });
    click(mine.menus.abSaveAndClose);
    EXPECT_EQ(bookings().size(), 1);

    choose(mine.tabBooking, mine.tabBooking.tabText(0));
    enterDay(mine, 2);
    click(mine.menus.abSaveAndClose);
    EXPECT_THAT(library.db().all<QString>("SELECT created_by || ' ' || start_day || ' ' || equipment_count"
                                          " FROM booking_listing ORDER BY start_time"),
                ElementsAre("desk 2025-03-13 1", "admin 2025-03-14 1"));
}

} // namespace
