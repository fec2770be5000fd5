// The windows of pieces and groups.

#include "records/frmBarcodes.h"
#include "support/media/RecordTest.h"

namespace {

using testing::ElementsAre;

using Equipment = RecordTest;

TEST_F(Equipment, ANewPieceComesBackAsItWasEntered) {
    auto& piece = open<frmEquipment>(KindEquipment, kNewRecord);
    const std::pair<const char*, const char*> entries[] = {
        {"txtEQUIP_NO", "TV-1"},         {"txtBARCODE_NO", "777"},          {"txtEQUIP_MANUF", "Okami"},
        {"txtEQUIP_FORMAT", "27 Inch"},  {"txtEQUIP_MODEL", "T 27"},        {"txtEQUIP_SERIAL_NO", "s/n 5"},
        {"txtEQUIP_DEALER", "O'Hara"},   {"txtEQUIP_VALUEP", "1234.50"},    {"txtEQUIP_VALUER", "0.07"},
        {"dtEQUIP_DT_PUR", "2/29/2024"}, {"dtEQUIP_NXT_MAINT", "1/2/2026"},
    };
    for (const auto& [name, text] : entries)
        type(find(piece, name), text);
    choose(piece.cboType, "VCR");
    choose(piece.place.cboLOC_NAME, "Humanities Hall");
    choose(piece.place.cboROOM_NAME, "H112");
    press(piece, Qt::Key_S, Qt::ControlModifier);

    frmEquipment& again = reopen(piece);
    for (const auto& [name, text] : entries)
        EXPECT_EQ(textOf(again, name), text);
    EXPECT_THAT(
        (QStringList{again.cboType.text(), again.place.txtTEMP_ROOM_NAME.text(), again.txtGroup.text()}),
        ElementsAre("VCR", "H112", "(none)"));
}

TEST_F(Equipment, ASaveThatTheServerCanNoLongerTellOfShowsWhatIsStored) {
    frmEquipment& piece = openPiece("PROJ-01");
    type(piece.txtEQUIP_MANUF, "Okami");
    // The server stores it, and then no longer keeps its answer; the window shows what is stored.
    wire.loseAnswerOnce("UPDEQIPD", Settlement::Outcome::CannotTell);
    expectUnansweredWrite("the save of equipment PROJ-01", "UPDEQIPD");
    click(piece.mnuFileSave);
    EXPECT_TRUE(piece.isChanged());
    expectMessage("The library server can no longer say whether the save of equipment PROJ-01, which had no "
                  "answer, was done. Look up equipment PROJ-01 before doing it again.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_EQ(piece.txtEQUIP_MANUF.text(), "Okami");
    EXPECT_FALSE(piece.isChanged());
}

TEST_F(Equipment, ABookedPieceLeavesItsBookingsWithTheSaveAndNotBefore) {
    bookRoom("M101");
    frmEquipment& piece = openPiece("DVDP-07");
    RoomChooser& place = piece.place;
    expectMessage(kMoveBooked, Answer::Cancel);
    choose(place.cboLOC_NAME, "Humanities Hall");
    EXPECT_EQ(place.cboROOM_NAME.text(), "M101 - Viewing Room A");
    EXPECT_FALSE(piece.isChanged());

    expectMessage(kMoveBooked, Answer::Ok);
    choose(place.cboLOC_NAME, "Humanities Hall");
    choose(place.cboROOM_NAME, "H112");
    EXPECT_EQ(wire.count("DLTEBFR"), 0);
    click(piece.mnuFileSave);
    EXPECT_EQ(roomOf("DVDP-07"), "H112");
}

TEST_F(Equipment, AGroupThatIsToBePickedUpGoesBackToItsRoom) {
    library.booking({.equipment = {"PRESKIT-01"}});
    frmGroup& group = openGroup("PRESKIT-01");
    expectMessage(kMoveBooked, Answer::Ok);
    choose(group.place.cboROOM_NAME, "M101 - Viewing Room A");
    expectMessage("Booking exist for Pickup or Delivery.");
    click(group.abSaveAndClose);
    EXPECT_EQ(group.place.cboROOM_NAME.text(), "M001 - Equipment Store");
    EXPECT_EQ(wire.count("UPDGRPD"), 0);

    library.chargedBooking({.equipment = {"CDP-01"}});
    EXPECT_FALSE(openPiece("CDP-01").place.cboROOM_NAME.isEnabled());
}

TEST_F(Equipment, ASaveDoesNotUndoAMoveThatAnotherWindowMade) {
    frmEquipment& piece = openPiece("CDP-01");
    auto& room = open<frmRoom>(KindRoom, library.room("M102"), {.isCopy = true});
    type(room.txtNumber, "M109");
    click(room.mnuFileSave);
    choose(room.tabs, "Equipment");
    scan(room.equipment.txtBarOrNumber, "50601");

    showWindow(piece);
    type(piece.txtEQUIP_DEALER, "O'Hara");
    click(piece.mnuFileSave);
    EXPECT_EQ(roomOf("CDP-01"), "M109");
    EXPECT_TRUE(piece.place.cboROOM_NAME.text().startsWith("M109"));
    EXPECT_FALSE(piece.isChanged());
}

TEST_F(Equipment, AMistypedDateDoesNotEraseTheStoredOne) {
    frmEquipment& piece = openPiece("PROJ-01");
    type(piece.dtEQUIP_NXT_MAINT, "2/30/2026");
    choose(piece.tabs, "Properties");
    expectMessage("\"2/30/2026\" is not a valid date.");
    click(piece.abSaveAndClose);
    EXPECT_EQ(wire.count("UPDEQIPD"), 0);
    EXPECT_EQ(piece.focusWidget(), &piece.dtEQUIP_NXT_MAINT);
}

TEST_F(Equipment, ACopyNeverTouchesItsSource) {
    library.booking({.equipment = {"PRESKIT-01"}});
    auto& copy = open<frmGroup>(KindGroup, library.equipment("PRESKIT-01"), {.isCopy = true});
    EXPECT_EQ(copy.txtNumber.text(), "PRESENTATION KI");
    EXPECT_EQ(copy.txtBARCODE_NO.text(), "");
    press(copy.txtBARCODE_NO, Qt::Key_F4);
    choose(copy.place.cboROOM_NAME, "M101 - Viewing Room A");
    click(copy.mnuFileSave);
    EXPECT_EQ(wire.count("ADDREQP") + wire.count("DLTEBFR"), 0);
    EXPECT_EQ(roomOf("PRESKIT-01"), "M001");
    EXPECT_EQ(copy.txtEQUIP_VALUER.minorUnits(), 0);
}

TEST_F(Equipment, TheBarcodeListShowsWhatTheServerHolds) {
    frmEquipment& piece = openPiece("PROJ-01");
    expectDialog<frmBarcodes>([&](frmBarcodes& dialog) {
        type(dialog.txtBARCODE_NO, "refused");
        refuseOnce("NEWEGBAR");
        click(dialog.cmdSave);
        EXPECT_EQ(dialog.pickedBarcode(), "50101");
        EXPECT_FALSE(dialog.barcodesChanged());

        type(dialog.txtBARCODE_NO, "a1");
        click(dialog.cmdSave);
        EXPECT_THAT(columnTexts(dialog.fa, 1), ElementsAre("Active", "Inactive", "Inactive"));

        type(dialog.txtBARCODE_NO, "50101");
        choose(dialog.cboBARCODE_STS, "Inactive");
        click(dialog.cmdSave);
        EXPECT_EQ(dialog.pickedBarcode(), "A1") << "the selected row is not the typed one";

        type(dialog.txtBARCODE_NO, "40017");
        expectMessage("Are you sure you want to DELETE barcode 40017 ?", Answer::Yes);
        click(dialog.cmdDelete);
        EXPECT_THAT(columnTexts(dialog.fa, 0), ElementsAre("A1", "50101"));
        click(dialog.cmdClose);
    });
    press(piece.txtBARCODE_NO, Qt::Key_F4);
    EXPECT_EQ(piece.txtBARCODE_NO.text(), "A1");
    EXPECT_EQ(wire.count("UPDEQIPD"), 1);
    EXPECT_EQ(reopen(piece).txtBARCODE_NO.text(), "A1") << "a barcode reads alike everywhere";
}

} // namespace
