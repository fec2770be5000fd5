// What all four record windows share: closing, copying, deleting, rights, notes, bookings and statuses.

#include "core/Categories.h"
#include "core/Preferences.h"
#include "platform/Clipboard.h"
#include "platform/InputRouter.h"
#include "records/RecordHelp.h"
#include "records/frmNotes.h"
#include "records/frmStatus.h"
#include "support/WindowCheck.h"
#include "support/media/RecordTest.h"
#include "support/media/SystemError.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RecordFrame = RecordTest;

TEST_F(RecordFrame, ClosingAsksAgainUntilTheRecordAndThenTheNoteAreSaved) {
    frmRoom& room = openRoom("M110");
    click(room.mnuFileSave);
    type(room.txtROOM_NAME, "Cinema");
    choose(room.tabs, "Notes");
    type(room.notes.txtNote, "Ask first.");

    expectMessage(kSaveRecord, Answer::Yes);
    refuseOnce("UPDROOMD");
    expectMessage(kSaveRecord, Answer::Yes);
    expectMessage(containing("SAVE this note"), Answer::Yes);
    refuseOnce("AURNOTE");
    expectMessage(containing("SAVE this note"), Answer::Yes);
    clickCloseBox(room);

    frmRoom& again = openRoom("M110");
    choose(again.tabs, "Notes");
    EXPECT_EQ(again.txtROOM_NAME.text(), "Cinema");
    EXPECT_EQ(again.notes.txtNote.text(), "Ask first.");
}

TEST_F(RecordFrame, TheCloseQuestionStandsOverTheRecordThatItIsAbout) {
    frmRoom& room = openRoom("M110");
    type(room.txtROOM_NAME, "Cinema");
    openRoom("M101");
    room.showModeless();
    EXPECT_EQ(workingWindow(), &room);
}

TEST_F(RecordFrame, ARefusedSaveClosesNothing) {
    frmEquipment& piece = openPiece("CDP-01");
    click(piece.mnuFileSave);
    type(piece.dtEQUIP_NXT_MAINT, "1/2/2026");
    refuseOnce("UPDEQIPD");
    click(piece.abSaveAndClose);
    ASSERT_TRUE(isOpen(&piece));
    EXPECT_TRUE(piece.isChanged());

    piece.txtNumber.clear();
    expectMessage("Missing Required Fields:\n\nNumber\n");
    click(piece.abSaveAndNew);
    EXPECT_TRUE(isOpen(&piece));
    EXPECT_EQ(newest<frmEquipment>().windowTitle(), "Equipment Inventory - (New)");
}

TEST_F(RecordFrame, ARecordThatFailedToLoadCannotBeOverwritten) {
    for (const auto& [code, kind, id] : {std::tuple{"GETRDTL", KindRoom, library.room("M101")},
                                         {"GETEDTL", KindEquipment, library.equipment("CDP-01")},
                                         {"GETGDTL", KindGroup, library.equipment("VIDKIT-01")},
                                         {"GETMDTL", KindMaintenance, 1}}) {
        refuseOnce(code);
        auto& window = open<InventoryWindow>(kind, id);
        EXPECT_FALSE(window.mnuFileSave.isEnabled() || window.cmdSaveDetails.isEnabled() ||
                     window.abSaveAndClose.isEnabled() || window.abSaveAndNew.isEnabled())
            << code;
    }
    EXPECT_EQ(wire.count("ADDREQP"), 0);
}

TEST_F(RecordFrame, ACopyStaysACopyUntilItIsCreatedAndThenShowsOnlyItsOwn) {
    bookRoom("M110");
    frmRoom& source = openRoom("M110");
    click(source.mnuFileCopy);
    frmRoom& copy = newest<frmRoom>();
    EXPECT_EQ(copy.windowTitle(), "Copy of Room Inventory  - M110");
    EXPECT_EQ(copy.txtNumber.text(), "LECTURE HALL");
    for (const char* tab : {"Bookings", "Equipment", "Notes"})
        choose(copy.tabs, tab);
    EXPECT_EQ(copy.bookings.faBookings.rowCount(), 1);

    refuseOnce("NEWROOMD");
    click(copy.mnuFileSave);
    EXPECT_FALSE(copy.notes.txtNote.isEnabled() || copy.notes.cmdRemoveNote.isEnabled() ||
                 copy.equipment.txtBarOrNumber.isEnabled() || copy.mnuFileDelete.isEnabled());
    EXPECT_EQ(findEntityWindow(KindRoom, library.room("M110")), &source);

    const auto halls = [] { return std::ranges::find(gRoomTypes, "Lecture Hall", &Category::name)->count; };
    const int before = halls();
    openRoom("M101");
    showWindow(copy);
    click(copy.mnuFileSave);
    EXPECT_EQ(halls(), before + 1);
    EXPECT_EQ(findEntityWindow(KindRoom, library.room("LECTURE HALL")), &copy);
    EXPECT_EQ(copy.notes.txtNote.text(), "");
    choose(copy.tabs, "Bookings");
    choose(copy.tabs, "Equipment");
    EXPECT_TRUE(copy.bookings.faBookings.isEmpty() && copy.equipment.faMembers.isEmpty());
    EXPECT_TRUE(copy.equipment.faCandidates.isEnabled());
    EXPECT_EQ(reopen(copy).details.details().size(), 2);
}

TEST_F(RecordFrame, ADeletedRecordClosesWithoutAQuestion) {
    EXPECT_FALSE(openRoom("M101").mnuFileDelete.isEnabled()) << "it holds equipment";

    frmRoom& room = openRoom("H112");
    type(room.txtROOM_NAME, "Edited");
    expectMessage(kDeleteRecord, Answer::Yes);
    click(room.mnuFileDelete);
    EXPECT_FALSE(isOpen(&room));
    EXPECT_FALSE(library.db().exists("SELECT 1 FROM room WHERE number = 'H112'"));

    auto& maintenance = open<frmMaintenance>(KindMaintenance, 1);
    expectMessage(kDeleteRecord, Answer::Yes);
    refuseOnce("REMMAINT");
    click(maintenance.mnuFileDelete);
    EXPECT_TRUE(isOpen(&maintenance));
}

TEST_F(RecordFrame, TheRightToAddEndsWithTheFirstSave) {
    grantOnly({"RMADD", "EQMADD"});
    auto& room = open<frmRoom>(KindRoom, kNewRecord);
    EXPECT_FALSE(room.mnuFileDelete.isEnabled() || room.mnuFileCopy.isEnabled() || room.tabs.isTabVisible(1));
    press(room.txtNumber, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(room.tabs.index(), 0);
    type(room.txtNumber, "N1");
    click(room.cmdSaveDetails);
    EXPECT_EQ(room.windowTitle(), "Room Inventory - N1");
    EXPECT_FALSE(room.cmdSaveDetails.isEnabled() || room.abSaveAndClose.isEnabled() ||
                 room.abSaveAndNew.isEnabled());
    EXPECT_FALSE(open<frmMaintenance>(KindMaintenance, kNewRecord).chkIN_MAINT.isEnabled());

    grantOnly({"RMUPD"});
    click(openRoom("M101").abSaveAndNew);
    EXPECT_EQ(Form::loaded().last()->objectName(), "frmMaintenance") << "no new room was opened";
}

TEST_F(RecordFrame, AViewerCanChangeNothing) {
    logIn("viewer");
    for (InventoryWindow* window : std::initializer_list<InventoryWindow*>{
             &openRoom("M110"), &openPiece("PROJ-01"), &openGroup("VIDKIT-01"),
             &open<frmMaintenance>(KindMaintenance, 3)}) {
        showWindow(*window);
        for (int tab = 0; tab < window->tabs.count(); ++tab)
            window->ShowTab(tab);
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            const auto* combo = dynamic_cast<const ComboBox*>(control);
            const bool takesInput = control->property("readOnly") == false || (combo && !combo->isLocked()) ||
                                    dynamic_cast<const Button*>(control) ||
                                    dynamic_cast<const CheckBox*>(control);
            const bool onlyLooks =
                name.contains("NOTE_TYPE") || name.startsWith("cmdView") || name == u"cmdEQUIP_NO";
            EXPECT_FALSE(control->isEnabled() && takesInput && !onlyLooks) << qPrintable(name);
        }
        EXPECT_FALSE(window->mnuFileSave.isEnabled() || window->mnuFileCopy.isEnabled() ||
                     window->mnuFileDelete.isEnabled());
    }

    frmRoom& room = openRoom("M110");
    room.ShowTab(0);
    press(room.cboType, Qt::Key_Down);
    press(room.txtSTS_TYPE, Qt::Key_F4);
    EXPECT_EQ(room.cboType.text(), "Lecture Hall");
}

TEST_F(RecordFrame, NotesAreMarkedSavedUndoneAndRemoved) {
    frmGroup& group = openGroup("PRESKIT-01");
    NotesTab& notes = group.notes;
    choose(group.tabs, "Notes");
    EXPECT_EQ(notes.cboType.text(), "(none)");
    EXPECT_FALSE(notes.txtNote.isEnabled());

    choose(notes.cboType, "General");
    type(notes.txtNote, "Heavy");
    click(group.mnuFileSave);
    click(notes.cmdSaveNote);
    EXPECT_EQ(notes.cboType.text(), "General +");
    EXPECT_EQ(notes.txtOPNAME.text(), "Ruth Calloway");

    type(notes.txtNote, "Light");
    click(notes.cmdUndoNote);
    EXPECT_EQ(notes.txtNote.text(), "Heavy");
    EXPECT_FALSE(notes.isChanged());

    expectMessage("Are you sure you want to DELETE this note?", Answer::Yes);
    click(notes.cmdRemoveNote);
    EXPECT_EQ(notes.cboType.text(), "(none)");
}

TEST_F(RecordFrame, BookingsAreListedOnTheFirstVisitAndOpen) {
    const int id = library.booking(
        {.patron = "", .start = testTime(1, 9), .end = testTime(1, 14), .equipment = {"CDP-01"}});
    frmEquipment& piece = openPiece("CDP-01");
    EXPECT_EQ(wire.count("GETCEB"), 0);
    choose(piece.tabs, "Bookings");
    Grid& list = piece.bookings.faBookings;
    EXPECT_THAT(columnTexts(list, "Patron Name"), ElementsAre("Administrative"));
    EXPECT_THAT(columnTexts(list, "Ending Date/Time"), ElementsAre("3/13/2025  2:00 PM"));

    doubleClickRow(list, 1);
    EXPECT_EQ(calls.opened.last().id, id);
    showWindow(piece);
    click(piece.bookings.cmdViewOldBookings);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(piece.bookings.cmdEditBooking.isEnabled());
}

TEST_F(RecordFrame, AStatusIsAppliedWithItsNoteAndTakenOffAgain) {
    library.db().run("UPDATE room_status_type SET priority = IIF(name = 'Available', 90, 40)");
    frmRoom& room = openRoom("M101");
    expectDialog<frmStatus>([&](frmStatus& dialog) {
        EXPECT_EQ(dialog.faAvailable.rowCount(), 2);
        clickText(dialog.faApplied, "Status", "Available");
        EXPECT_FALSE(dialog.cmdRemoveStatus.isEnabled());

        clickText(dialog.faAvailable, "Status", "Needs Cleaning");
        expectDialog<frmNotes>([](frmNotes& note) { click(note.cmdCancel); });
        click(dialog.cmdAddStatus);
        EXPECT_EQ(wire.count("NEWRMSTS"), 0);

        clickText(dialog.faAvailable, "Status", "Needs Cleaning");
        expectDialog<frmNotes>([](frmNotes& note) {
            type(note.txtNote, "Popcorn");
            click(note.cmdOK);
        });
        click(dialog.cmdAddStatus);
        click(dialog.cmdOK);
    });
    press(room.txtSTS_TYPE, Qt::Key_F4);
    EXPECT_EQ(room.txtSTS_TYPE.text(), "Needs Cleaning");
    EXPECT_EQ(wire.count("UPDROOMD"), 1);

    wire.answerOnce("GETRSTS", Status::NothingFound);
    expectDialog<frmStatus>([](frmStatus& dialog) { click(dialog.cmdOK); });
    press(room.txtSTS_TYPE, Qt::Key_F4);
    EXPECT_EQ(room.txtSTS_TYPE.text(), "Needs Cleaning") << "an empty list names no status";

    expectDialog<frmStatus>([](frmStatus& dialog) {
        clickText(dialog.faApplied, "Notes", "Popcorn");
        click(dialog.cmdRemoveStatus);
        click(dialog.cmdOK);
    });
    press(room.txtSTS_TYPE, Qt::Key_F4);
    EXPECT_EQ(reopen(room).txtSTS_TYPE.text(), "Available");
}

TEST_F(RecordFrame, AStatusWhoseAnswerWasLostIsShownOnceTheServerSaysItWasAppliedOrCannotTell) {
    library.db().run("UPDATE room_status_type SET priority = IIF(name = 'Available', 90, 40)");
    const std::pair<Settlement::Outcome, QString> cases[] = {
        {Settlement::Outcome::Done, "The status was added to the room."},
        {Settlement::Outcome::CannotTell,
         "The library server can no longer say whether the new status of the room, which had no answer, was "
         "done. Look up the room before doing it again."},
    };
    for (const auto& [outcome, words] : cases) {
        SCOPED_TRACE(words.toStdString());
        frmRoom& room = openRoom(outcome == Settlement::Outcome::Done ? "M101" : "M120");
        expectDialog<frmStatus>([&](frmStatus& dialog) {
            clickText(dialog.faAvailable, "Status", "Needs Cleaning");
            expectDialog<frmNotes>([](frmNotes& note) {
                type(note.txtNote, "Popcorn");
                click(note.cmdOK);
            });
            wire.loseAnswerOnce("NEWRMSTS", outcome);
            expectUnansweredWrite("the new status of the room", "NEWRMSTS");
            click(dialog.cmdAddStatus);
            click(dialog.cmdOK);
        });
        press(room.txtSTS_TYPE, Qt::Key_F4);
        EXPECT_EQ(room.txtSTS_TYPE.text(), "Available");

        expectMessage(words);
        gRequest.settling()->tick();
        awaitSettlements();
        EXPECT_EQ(room.txtSTS_TYPE.text(), "Needs Cleaning");
        EXPECT_FALSE(room.isChanged());
        EXPECT_EQ(wire.count("UPDROOMD"), 0);
    }
}

TEST_F(RecordFrame, TheStatusesOfAnUnsavedRecordCannotBeChanged) {
    auto& copy = open<frmRoom>(KindRoom, library.room("E122"), {.isCopy = true});
    expectDialog<frmStatus>([](frmStatus& dialog) {
        clickText(dialog.faAvailable, "Status", "Needs Cleaning");
        EXPECT_FALSE(dialog.cmdAddStatus.isEnabled());
        click(dialog.cmdOK);
    });
    copy.txtSTS_TYPE.pressButton();
    EXPECT_EQ(copy.txtSTS_TYPE.text(), "Closed for Repairs");
    click(copy.mnuFileSave);
    EXPECT_EQ(copy.txtSTS_TYPE.text(), "Available");
}

TEST_F(RecordFrame, AssignedNumbersKeepTheirOwnTypeWhenTheyAreRefreshed) {
    frmRoom& room = openRoom("M120");
    press(room.txtNumber, Qt::Key_F4);
    auto& numbers = newest<frmNumbers>();
    click(openPiece("FILMP-01").cmdNumber);
    EXPECT_THAT(columnTexts(newest<frmNumbers>().faNumbers, 0), ElementsAre("FILMP-01"));
    // F1 there tells how numbers are given to records of the kind.
    EXPECT_EQ(helpContextOf(&numbers), HelpRoomDetails);
    EXPECT_EQ(helpContextOf(&newest<frmNumbers>()), HelpEquipmentDetails);

    showWindow(room);
    type(room.txtNumber, "M122");
    click(room.mnuFileSave);
    EXPECT_EQ(numbers.windowTitle(), "Assigned Room Numbers");
    EXPECT_THAT(columnTexts(numbers.faNumbers, 0), ElementsAre("M121", "M122", "U110"));
}

TEST_F(RecordFrame, OptionsTakeEffectInAnOpenWindow) {
    frmGroup& group = openGroup("PRESKIT-01");
    choose(group.tabs, "Members");
    const bool merged = gPrefMergeCells;
    ASSERT_TRUE(gPrefBarcodes);
    EXPECT_FALSE(group.members.cmdAddByBarcode.isHidden());

    gWiring.showOptions = [merged] {
        setPreference("MergeCells", merged ? "0" : "1");
        setPreference("Barcodes", "False");
    };
    click(group, "mnuToolsOptions");
    EXPECT_EQ(group.mnuViewMergeCells.isChecked(), !merged);
    EXPECT_EQ(group.members.faMembers.mergeCells(), !merged);
    EXPECT_TRUE(group.members.cmdAddByBarcode.isHidden());
    EXPECT_FALSE(group.members.cmdAddByNumber.isHidden());
}

TEST_F(RecordFrame, APrintHasTheListsAndNotesOfTabsThatWereNeverVisited) {
    frmGroup& group = openGroup("VIDKIT-01");
    expectMessage(containing("Group Inventory - VIDKIT-01"));
    click(group.mnuFilePrint);
    EXPECT_EQ(wire.count("GETGEQ") + wire.count("GETEGNS"), 2);

    EXPECT_THAT(group.members.memberCells({"Model"}),
                ElementsAre(ElementsAre("50905", "HC-4"), ElementsAre("51105", "Vox 8"),
                            ElementsAre("51203", "T-160")));
    EXPECT_THAT(group.notes.storedNotes(), ElementsAre(testing::Field(&RecordNote::type, "Accessories")));
}

TEST_F(RecordFrame, PasteCleansTheTextAndReplacesTheSelection) {
    frmEquipment& piece = openPiece("CDP-01");
    type(piece.txtNumber, "ab-cd");
    piece.txtNumber.setSelection(2, 1);
    setClipboardText("1\t+\x1f\x1e^\r\n");
    press(piece.txtNumber, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(piece.txtNumber.text(), "ab1 +^cd");
    EXPECT_EQ(clipboardText(), "1 +^");
}

TEST_F(RecordFrame, EveryTabGivesEachAccessKeyToOneControl) {
    const QList<InventoryWindow*> windows{&openRoom("M110"), &openPiece("CDP-01"), &openGroup("PRESKIT-01")};
    for (InventoryWindow* window : windows)
        for (int tab = 0; tab < window->tabs.count(); ++tab) {
            window->ShowTab(tab);
            EXPECT_THAT(sharedAccessKeys(*window), IsEmpty())
                << qPrintable(window->windowTitle() + ": " + window->tabs.tabText(tab));
        }
}

} // namespace
