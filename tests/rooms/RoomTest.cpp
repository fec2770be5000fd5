// The room window with its equipment.

#include "rooms/frmRoomEquip.h"
#include "support/media/RecordTest.h"

namespace {

using testing::ElementsAre;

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
                ElementsAre("Storage Room", "Main Library", "L001", "Cellar", "2", "Ruth Calloway"));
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

} // namespace
