// The members of a group, in the group's window.

#include "records/frmBarcodes.h"
#include "rooms/frmMaintenance.h"
#include "support/media/RecordTest.h"

namespace {

using testing::ElementsAre;

class GroupMembers : public RecordTest {
protected:
    GroupMembers() { choose(group.tabs, "Members"); }

    QStringList members() { return columnTexts(tab.faMembers, "Barcode"); }
    void clickType(const QString& name) {
        clickNode(tab.tvwTypes, "Equipment|" + QString::number(library.equipmentType(name)));
    }
    frmEquipment& newMember() {
        expectPopup("mnuPopupEquipmentNew");
        rightClickCell(tab.faMembers, 1, 1);
        auto& piece = newest<frmEquipment>();
        type(piece.txtNumber, "NEW-1");
        type(piece.txtEQUIP_VALUER, "1");
        return piece;
    }

    frmGroup& group = openGroup("PRESKIT-01");
    GroupMembersTab& tab = group.members;
};

TEST_F(GroupMembers, AddAndRemoveEachActOnTheirOwnGrid) {
    clickType("CD Player");
    clickText(tab.faCandidates, "Barcode", "50602");
    clickText(tab.faMembers, "Barcode", "50106");
    click(tab.cmdAdd);
    EXPECT_THAT(members(), ElementsAre("50106", "50207", "50602"));
    EXPECT_EQ(group.txtEQUIP_VALUER.text(), "1870.00");

    clickText(tab.faMembers, "Barcode", "50106");
    clickType("VCR");
    clickRow(tab.faCandidates, 1);
    click(tab.cmdRemove);
    EXPECT_THAT(members(), ElementsAre("50207", "50602"));

    scan(tab.txtBarOrNumber, "50601");
    click(tab.cmdUndo);
    EXPECT_THAT(members(), ElementsAre("50207", "50602"));
    EXPECT_EQ(group.txtEQUIP_VALUER.text(), "1166.00");
}

TEST_F(GroupMembers, ARefusalChangesNeitherMembersNorValue) {
    expectMessage(containing("must be NOT CHARGED."));
    scan(tab.txtBarOrNumber, "50105");

    clickRow(tab.faMembers, 1);
    refuseOnce("REMGITM");
    click(tab.cmdRemove);
    EXPECT_THAT(members(), ElementsAre("50106", "50207"));
    EXPECT_EQ(group.txtEQUIP_VALUER.text(), "1749.00");
}

TEST_F(GroupMembers, AChangeOfMembersLeavesUnsavedEditsToBeAskedAbout) {
    choose(group.tabs, "Notes");
    choose(group.notes.cboType, "General");
    type(group.notes.txtNote, "Heavy");
    group.txtNumber.setText("KIT-1");
    choose(group.tabs, "Members");

    clickRow(tab.faMembers, 1);
    refuseOnce("UPDGRPD");
    click(tab.cmdRemove);
    EXPECT_TRUE(group.isChanged());

    clickType("VCR");
    clickRow(tab.faCandidates, 1);
    click(tab.cmdAdd);
    EXPECT_FALSE(group.isChanged());
    EXPECT_TRUE(group.notes.isChanged());
}

TEST_F(GroupMembers, ABookedGroupTellsOfItsBookings) {
    library.booking({.equipment = {"PRESKIT-01"}});
    expectMessage("All relevant bookings have been updated with the new group information.");
    scan(tab.txtBarOrNumber, "50601");

    clickText(tab.faMembers, "Barcode", "50106");
    expectMessage(containing("keep this equipment in those future bookings?"), Answer::Yes);
    click(tab.cmdRemove);
    EXPECT_EQ(wire.last("AETGB").number("EID"), library.equipment("PROJ-06"));
    EXPECT_THAT(members(), ElementsAre("50207", "50601"));
}

TEST_F(GroupMembers, ANewPieceJoinsTheGroupThatAskedForIt) {
    frmEquipment& piece = newMember();
    frmGroup& other = openGroup("VIDKIT-01");
    const QString otherValue = other.txtEQUIP_VALUER.text();
    showWindow(piece);
    click(piece.mnuFileSave);
    EXPECT_EQ(group.txtEQUIP_VALUER.text(), "1750.00");
    EXPECT_EQ(other.txtEQUIP_VALUER.text(), otherValue);
    EXPECT_THAT(columnTexts(tab.faMembers, "Room"), testing::SizeIs(3));
    EXPECT_EQ(reopen(piece).txtGroup.text(), "PRESKIT-01");
}

TEST_F(GroupMembers, AMemberSavedInItsOwnWindowIsListedAsStored) {
    const auto manufacturerOf = [&](const QString& barcode) {
        return tab.faMembers.text(tab.faMembers.findRow(tab.faMembers.columnHeaded("Barcode"), barcode),
                                  tab.faMembers.columnHeaded("Manufacturer"));
    };
    expectPopup("mnuPopupEquipmentEdit");
    rightClickCell(tab.faMembers, tab.faMembers.findRow(tab.faMembers.columnHeaded("Barcode"), "50106"), 1);
    auto& piece = newest<frmEquipment>();
    type(piece.txtEQUIP_MANUF, "Lumenhaus");
    click(piece.mnuFileSave);
    EXPECT_EQ(manufacturerOf("50106"), "Lumenhaus");

    // A barcode added becomes the one that the group lists.
    expectDialog<frmBarcodes>([&](frmBarcodes& dialog) {
        type(dialog.txtBARCODE_NO, "b7");
        click(dialog.cmdSave);
        click(dialog.cmdClose);
    });
    press(piece.txtBARCODE_NO, Qt::Key_F4);
    EXPECT_THAT(members(), ElementsAre("50207", "B7"));

    // A save whose answer was lost, and that proves done, is listed once the server says so.
    type(piece.txtEQUIP_MANUF, "Brightline");
    wire.loseAnswerOnce("UPDEQIPD");
    expectUnansweredWrite("the save of equipment PROJ-06", "UPDEQIPD");
    click(piece.mnuFileSave);
    EXPECT_EQ(manufacturerOf("B7"), "Lumenhaus");
    expectMessage("Equipment PROJ-06 was saved.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_EQ(manufacturerOf("B7"), "Brightline");
}

// What the piece's window stores without a save of its own is listed too: a barcode removed, leaving none
// to show, and the status that a maintenance record gives it.
TEST_F(GroupMembers, ABarcodeRemovedAndAMaintenanceSavedAreListedAsStored) {
    const int row = tab.faMembers.findRow(tab.faMembers.columnHeaded("Barcode"), "50106");
    expectPopup("mnuPopupEquipmentEdit");
    rightClickCell(tab.faMembers, row, 1);
    auto& piece = newest<frmEquipment>();
    expectDialog<frmBarcodes>([&](frmBarcodes& dialog) {
        clickRow(dialog.fa, dialog.fa.findRow(0, "50106"));
        expectMessage(containing("DELETE barcode 50106"), Answer::Yes);
        click(dialog.cmdDelete);
        click(dialog.cmdClose);
    });
    press(piece.txtBARCODE_NO, Qt::Key_F4);
    EXPECT_TRUE(piece.txtBARCODE_NO.isBlank());
    EXPECT_THAT(members(), testing::Not(testing::Contains("50106")));
    // The piece's row, now without a barcode, by its manufacturer.
    const auto statusListed = [&] {
        const int member =
            tab.faMembers.findRow(tab.faMembers.columnHeaded("Manufacturer"), piece.txtEQUIP_MANUF.text());
        return member == 0 ? QString() : tab.faMembers.text(member, tab.faMembers.columnHeaded("Status"));
    };
    EXPECT_EQ(statusListed(), "Not Charged");

    choose(piece.tabs, "Maintenance");
    click(piece.maintenance.cmdNewMaint);
    auto& maintenance = newest<frmMaintenance>();
    click(maintenance.chkIN_MAINT);
    click(maintenance.abSaveAndClose);
    EXPECT_EQ(piece.txtSTS_TYPE.text(), "In Maintenance");
    EXPECT_EQ(statusListed(), "In Maintenance");
}

TEST_F(GroupMembers, APieceThatCouldNotJoinSaysSo) {
    frmEquipment& piece = newMember();
    wire.answerOnce("NEWGITM", Status::GroupStatusForbids);
    expectMessage("Equipment group status prohibits editing of this record.");
    click(piece.abSaveAndClose);
    EXPECT_EQ(piece.txtGroup.text(), "(none)");
    click(piece.abSaveAndClose);
    EXPECT_FALSE(isOpen(&piece));
    EXPECT_EQ(wire.count("NEWGITM"), 1);
}

} // namespace
