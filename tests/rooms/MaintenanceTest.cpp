// The maintenance window, and the tab from which it is opened.

#include "records/frmBarcodes.h"
#include "support/media/RecordTest.h"

#include <QTabBar>

namespace {

using testing::Contains;
using testing::ElementsAre;

class Maintenance : public RecordTest {
protected:
    frmMaintenance& newRecordOf(frmEquipment& piece) {
        showWindow(piece);
        choose(piece.tabs, "Maintenance");
        click(piece.maintenance.cmdNewMaint);
        return newest<frmMaintenance>();
    }
};

TEST_F(Maintenance, ASaveReachesTheStatusAndTheWindowOfItsOwnPiece) {
    frmEquipment& twin = openPiece("CDP-02");
    type(twin.txtNumber, "CDP-01");
    click(twin.mnuFileSave);
    frmEquipment& piece = openPiece("CDP-01");

    frmMaintenance& record = newRecordOf(piece);
    EXPECT_EQ(record.txtBARCODE_NO.text(), "50601");
    type(record.dtEQUIP_NXT_MAINT, "9/1/2025");
    type(record.txtMEDIA_NOTE, "Skips");
    click(record.chkIN_MAINT);
    for (const char* kind : {"Repair", "Cleaning"}) {
        expectDetail(kind, "Laser");
        click(record.details.cmdAddDetail);
    }
    click(record.cmdSaveDetails);

    EXPECT_THAT(columnTexts(piece.maintenance.faRecords, "Maintenance Type"),
                ElementsAre("Cleaning - Repair"));
    EXPECT_EQ(piece.dtEQUIP_NXT_MAINT.text(), "9/1/2025");
    EXPECT_EQ(piece.txtSTS_TYPE.text(), "In Maintenance");
    EXPECT_FALSE(piece.isChanged());
    EXPECT_EQ(twin.txtSTS_TYPE.text(), "Not Charged");

    frmMaintenance& again = reopen(record);
    EXPECT_THAT(
        (QStringList{again.dtMAINT_DATEIN.text(), again.dtMAINT_DATEOUT.text(), again.txtMEDIA_NOTE.text()}),
        ElementsAre("3/12/2025", "", "Skips"));
    wire.forgetRequests();
    click(again.mnuFileSave);
    EXPECT_EQ(wire.count("REMEGSTS"), 0) << "the box was not touched";
    clickRow(again.details.faDetails, 1);
    expectMessage("Are you sure you want to REMOVE this detail?", Answer::Yes);
    click(again.details.cmdRemoveDetail);
    EXPECT_TRUE(again.isChanged());
    click(again.chkIN_MAINT);
    click(again.mnuFileSave);
    EXPECT_EQ(piece.txtSTS_TYPE.text(), "Not Charged");
}

TEST_F(Maintenance, ANewRecordWithoutANextDateLeavesThePiecesAlone) {
    frmEquipment& piece = openPiece("PROJ-01");
    const QString due = piece.dtEQUIP_NXT_MAINT.text();
    frmMaintenance& record = newRecordOf(piece);
    click(record.mnuFileSave);
    click(record.mnuFileSave);
    showWindow(piece);
    EXPECT_EQ(reopen(piece).dtEQUIP_NXT_MAINT.text(), due);
}

TEST_F(Maintenance, TheThreeDatesStayInOrder) {
    frmMaintenance& record = newRecordOf(openPiece("CDP-01"));
    const struct {
        DateEdit& edit;
        const char* typed;
        QStringList expected;
    } steps[] = {
        {record.dtEQUIP_NXT_MAINT, "1/1/2020", {"3/12/2025", "", "1/1/2020"}},
        {record.dtMAINT_DATEOUT, "3/10/2025", {"3/10/2025", "3/10/2025", "3/10/2025"}},
        {record.dtEQUIP_NXT_MAINT, "6/1/2025", {"3/10/2025", "3/10/2025", "6/1/2025"}},
        {record.dtMAINT_DATEIN, "4/1/2025", {"4/1/2025", "4/1/2025", "6/1/2025"}},
        {record.dtEQUIP_NXT_MAINT, "2/1/2025", {"4/1/2025", "4/1/2025", "4/1/2025"}},
    };
    for (const auto& [edit, typed, expected] : steps) {
        type(edit, typed);
        EXPECT_EQ((QStringList{record.dtMAINT_DATEIN.text(), record.dtMAINT_DATEOUT.text(),
                               record.dtEQUIP_NXT_MAINT.text()}),
                  expected);
    }

    type(record.dtMAINT_DATEIN, "4/");
    expectMessage("Missing Required Fields:\n\nDate In");
    click(record.mnuFileSave);
    focus(record.txtMEDIA_NOTE);
    EXPECT_EQ(record.dtMAINT_DATEIN.text(), "3/12/2025");
}

TEST_F(Maintenance, TheFocusPassesOverWhatCannotBeChanged) {
    frmMaintenance& record = newRecordOf(openPiece("CDP-01"));
    focus(record.dtMAINT_DATEIN);
    press(record, Qt::Key_Tab);
    EXPECT_EQ(record.focusWidget(), &record.dtMAINT_DATEOUT);
    press(record, Qt::Key_Tab);
    EXPECT_EQ(record.focusWidget(), &record.txtBARCODE_NO) << "its field button changes it";

    choose(record.tabs, "Properties");
    EXPECT_TRUE(qobject_cast<QTabBar*>(record.focusWidget())) << "nothing on the page can be changed";
}

TEST_F(Maintenance, SaveAndNewAsksForTheNextPiece) {
    auto& record = open<frmMaintenance>(KindMaintenance, 1);
    expectDialog<frmBarcodes>([](frmBarcodes& dialog) {
        EXPECT_THAT(columnTexts(dialog.fa, 0), Contains("50105"));
        click(dialog.cmdClose);
    });
    press(record.txtBARCODE_NO, Qt::Key_F4);

    expectInput("Enter an Equipment Barcode.", "50701");
    click(record.abSaveAndNew);
    EXPECT_EQ(newest<frmMaintenance>().txtEQUIP_NO.text(), "FILMP-01");
}

TEST_F(Maintenance, TheTabDeletesItsCurrentLineAndFollowsTheRights) {
    library.db().run("DELETE FROM maintenance WHERE date_in >= '2025' AND id <> 3");
    frmEquipment& piece = openPiece("PROJ-01");
    MaintenanceTab& tab = piece.maintenance;
    choose(piece.tabs, "Maintenance");
    EXPECT_FALSE(tab.cmdDeleteMaint.isEnabled());
    clickRow(tab.faRecords, 1);
    expectMessage(kDeleteRecord, Answer::Yes);
    click(tab.cmdDeleteMaint);
    EXPECT_THAT(nodeTexts(tab.tvwMaint), ElementsAre("2024"));
    EXPECT_TRUE(tab.faRecords.isEmpty());

    grantOnly({"EQUPD", "EQMUPD"});
    clickNode(tab.tvwMaint, "2024");
    clickRow(tab.faRecords, 1);
    EXPECT_TRUE(tab.cmdEditMaint.isEnabled());
    EXPECT_FALSE(tab.cmdNewMaint.isEnabled() || tab.cmdDeleteMaint.isEnabled() ||
                 find<Action>(tab, "mnuPopupMaintenanceDelete").isEnabled());

    grantOnly({"EQUPD"});
    wire.forgetRequests();
    choose(reopen(piece).tabs, "Maintenance");
    EXPECT_EQ(wire.count("GETMITM"), 0);
}

TEST_F(Maintenance, AnUnsavedCopyAddsAndDeletesNoneOfItsSourcesRecords) {
    auto& copy = open<frmEquipment>(KindEquipment, library.equipment("PROJ-01"), {.isCopy = true});
    MaintenanceTab& tab = copy.maintenance;
    choose(copy.tabs, "Maintenance");
    const auto commands = [&] {
        return QList<bool>{
            tab.cmdNewMaint.isEnabled(), find<Action>(tab, "mnuPopupMaintenanceNew").isEnabled(),
            tab.cmdDeleteMaint.isEnabled(), find<Action>(tab, "mnuPopupMaintenanceDelete").isEnabled()};
    };
    EXPECT_EQ(commands(), QList<bool>(4, false));
    if (!tab.faRecords.isEmpty())
        clickRow(tab.faRecords, 1);
    EXPECT_EQ(commands(), QList<bool>(4, false));

    click(copy.mnuFileSave);
    ASSERT_TRUE(copy.record().isSaved());
    EXPECT_TRUE(tab.cmdNewMaint.isEnabled() && find<Action>(tab, "mnuPopupMaintenanceNew").isEnabled());
    click(tab.cmdNewMaint);
    const QString number = newest<frmMaintenance>().txtEQUIP_NO.text();
    EXPECT_EQ(number, copy.txtNumber.text());
    EXPECT_NE(number, "PROJ-01");
}

} // namespace
