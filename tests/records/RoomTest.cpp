// The room window with its equipment, and the maintenance window.

#include "RecordTest.h"
#include "records/frmBarcodes.h"
#include "rooms/frmRoomEquip.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

void expectDetail(const QString& typeName, const QString& text) {
    expectDialog<frmMaintDetails>([=](frmMaintDetails& picker) {
        EXPECT_FALSE(picker.cmdOK.isEnabled());
        clickRow(picker.fa, picker.fa.findRow(1, typeName));
        type(picker.txtDetails, text);
        click(picker.cmdOK);
    });
}

class Room : public RecordTest {
protected:
    RoomEquipmentTab& equipmentOf(const QString& number) {
        frmRoom& room = openRoom(number);
        choose(room.tabs, "Equipment");
        return room.equipment;
    }
    void clickType(RoomEquipmentTab& tab, const QString& name) {
        clickNode(tab.tvwTypes, "Equipment|" + QString::number(library.equipmentType(name)));
    }
    static void expectMoveTo(const QString& room) {
        expectDialog<frmRoomEquip>([=](frmRoomEquip& dialog) {
            choose(dialog.cboLOC_NAME, "Humanities Hall");
            choose(dialog.cboROOM_NAME, room);
            click(dialog.cmdOK);
        });
    }
};

TEST_F(Room, ANewRoomComesBackAsItWasEntered) {
    auto& room = open<frmRoom>(KindRoom, kNewRecord);
    choose(room.cboType, "Storage Room");
    EXPECT_TRUE(room.chkSTORAGE.isChecked());
    choose(room.cboLOC_NAME, "Main Library");
    type(room.txtNumber, "L001");
    type(room.txtROOM_NAME, "Cellar");
    type(room.txtROOM_CAPACITY, "2");
    expectDetail("Lighting", "None");
    click(room.details.cmdAddDetail);
    click(room.cmdSaveDetails);

    frmRoom& again = reopen(room);
    EXPECT_THAT((QStringList{again.cboType.text(), again.cboLOC_NAME.text(), again.txtNumber.text(),
                             again.txtROOM_NAME.text(), again.txtROOM_CAPACITY.text(),
                             again.properties.txtCR_OPNAME.text()}),
                ElementsAre("Storage Room", "Main Library", "L001", "Cellar", "2", "admin"));
    EXPECT_FALSE(again.isChanged());

    expectDetail("Network", "Wired");
    doubleClickRow(again.details.faDetails, 1);
    EXPECT_TRUE(again.isChanged());
    EXPECT_THAT(again.details.faDetails.texts(1).mid(1), ElementsAre("Network", "Wired"));
}

TEST_F(Room, EquipmentComesInFromTheTreeOrByScanAndUndoTakesItBack) {
    library.db().run("UPDATE equipment_type SET name = 'CD | Player' WHERE code = 'CDP'");
    RoomEquipmentTab& tab = equipmentOf("H112");
    clickType(tab, "CD | Player");
    EXPECT_EQ(gOpenType[KindRoom].name, "Classroom");
    clickText(tab.faCandidates, "Barcode", "50604");
    click(tab.cmdAdd);
    EXPECT_EQ(roomOf("CDP-04"), "H112");
    click(tab.cmdUndo);
    EXPECT_EQ(roomOf("CDP-04"), "U001");
    EXPECT_FALSE(tab.cmdUndo.isEnabled());

    scan(tab.txtBarOrNumber, "59101");
    scan(tab.txtBarOrNumber, "50601");
    EXPECT_THAT(columnTexts(tab.faMembers, "Barcode"), ElementsAre("50601", "59101"));

    // Sorting moves a column, and a group must still open as a group.
    expectPopup("mnuPopupEquipmentSortDescending");
    rightClickCell(tab.faMembers, 1, RoomEquipmentTab::MemberType);
    doubleClickRow(tab.faMembers, 1);
    EXPECT_EQ(newest<frmGroup>().txtNumber.text(), "VIDKIT-01");
}

TEST_F(Room, BookingsLoseAPieceOnlyWhenItReallyMoves) {
    bookRoom("M101");
    RoomEquipmentTab& tab = equipmentOf("M101");
    clickRow(tab.faMembers, 1);
    expectMessage(kMoveBooked, Answer::Ok);
    expectDialog<frmRoomEquip>([](frmRoomEquip& dialog) { click(dialog.cmdCancel); });
    click(tab.cmdRemove);
    EXPECT_EQ(wire.count("DLTEBFR"), 0);

    expectMessage(kMoveBooked, Answer::Ok);
    expectMoveTo("H112");
    refuseOnce("DLTEBFR");
    click(tab.cmdRemove);
    EXPECT_EQ(roomOf("DVDP-07"), "M101");

    expectMessage(kMoveBooked, Answer::Ok);
    expectMoveTo("H112");
    click(tab.cmdRemove);
    EXPECT_EQ(roomOf("DVDP-07"), "H112");
    EXPECT_TRUE(tab.faMembers.isEmpty());
    EXPECT_FALSE(find<Action>(tab, "mnuPopupEquipmentMembersRemove").isEnabled());
}

TEST_F(Room, ChargedEquipmentIsNotOfferedForRemoval) {
    library.chargedBooking({.equipment = {"CDP-01"}});
    RoomEquipmentTab& tab = equipmentOf("M001");
    const auto& popupItem = find<Action>(tab, "mnuPopupEquipmentMembersRemove");
    clickText(tab.faMembers, "Barcode", "50602");
    EXPECT_TRUE(popupItem.isEnabled());
    clickText(tab.faMembers, "Barcode", "50601");
    EXPECT_FALSE(tab.cmdRemove.isEnabled() || popupItem.isEnabled());
}

TEST_F(Room, WithoutTheRightsBookedEquipmentNeitherMovesNorOpens) {
    bookRoom("M101");
    grantOnly({"RMUPD"});
    RoomEquipmentTab& tab = equipmentOf("M101");
    doubleClickRow(tab.faMembers, 1);
    EXPECT_EQ(Form::findLoaded<frmEquipment>(), nullptr);

    expectMoveTo("H112");
    expectMessage(containing("Room is used in an existing booking."));
    click(tab.cmdRemove);
    EXPECT_EQ(roomOf("DVDP-07"), "M101");
}

TEST_F(Room, AMoveLeavesUnsavedEditsToBeAskedAbout) {
    RoomEquipmentTab& tab = equipmentOf("H112");
    auto& room = newest<frmRoom>();
    room.txtROOM_NAME.setText("Edited");
    clickType(tab, "VCR");
    clickRow(tab.faCandidates, 1);
    refuseOnce("UPDROOMD");
    click(tab.cmdAdd);
    EXPECT_TRUE(room.isChanged());
}

TEST_F(Room, NewEquipmentStartsInTheRoomEvenIfThatHasNoName) {
    RoomEquipmentTab& tab = equipmentOf("H110");
    expectPopup("mnuPopupEquipmentNewEquipment");
    rightClickCell(tab.faMembers, 1, RoomEquipmentTab::MemberType);
    EXPECT_EQ(newest<frmEquipment>().place.cboROOM_NAME.text(), "H110");
}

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

} // namespace
