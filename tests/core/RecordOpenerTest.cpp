#include "core/AssignedNumbers.h"
#include "core/NewRecords.h"
#include "core/frmMultBarOrNo.h"
#include "platform/WaitGate.h"
#include "support/media/MediaTest.h"

namespace {

class Opener : public MediaTest {
protected:
    static StandInRecordWindow* open(RecordKind kind, int id, OpenOptions options = {}) {
        return dynamic_cast<StandInRecordWindow*>(OpenEntityWindow(kind, id, std::move(options)));
    }

    const int room = library.room("M101");
};

TEST_F(Opener, ARecordHasOneWindowWhichKnowsItsType) {
    auto* window = open(KindRoom, room);
    EXPECT_EQ(window->tag, QString("2 - %1").arg(room));
    EXPECT_EQ(window->opening().type.id,
              library.db().one<int>("SELECT room_type_id FROM room WHERE id = ?", room));

    window->showMinimized();
    EXPECT_EQ(open(KindRoom, room), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_NE(open(KindBooking, room), window);
    EXPECT_FALSE(isWaiting());
}

TEST_F(Opener, ANewRecordOrACopyStandsForNoRecordUntilItIsSaved) {
    auto* fresh = open(KindRoom, kNewRecord);
    EXPECT_NE(open(KindRoom, kNewRecord), fresh);
    auto* copy = open(KindRoom, room, {.isCopy = true});
    EXPECT_EQ(copy->opening().id, room);

    CloseEntityWindow(KindRoom, room);
    CloseEntityWindow(KindRoom, kNewRecord);
    EXPECT_TRUE(copy->isLoaded() && fresh->isLoaded());
    EXPECT_NE(open(KindRoom, room), copy);

    const int saved = library.room("M110");
    copy->markSaved(saved);
    EXPECT_EQ(open(KindRoom, saved), copy);
}

TEST_F(Opener, ADeletedRecordsWindowClosesUnaskedAndAnUnreadableOneNeverShows) {
    open(KindRoom, room)->refusesToClose = true;
    CloseEntityWindow(KindRoom, room);
    EXPECT_EQ(findEntityWindow(KindRoom, room), nullptr);

    const auto unreadable = [](RecordWindow& window) {
        static_cast<StandInRecordWindow&>(window).abandonLoad();
    };
    EXPECT_EQ(open(KindBooking, 5, {.prepare = unreadable}), nullptr);
    EXPECT_EQ(Form::loaded().size(), 1);
}

TEST_F(Opener, APrintReadsTheRecordInAWindowOfItsOwn) {
    auto* shown = open(KindRoom, room);
    open(KindRoom, kNewRecord);
    printRecord(KindRoom, room);

    ASSERT_EQ(calls.printed.size(), 1);
    EXPECT_EQ(calls.printed[0].id, room);
    EXPECT_EQ(findEntityWindow(KindRoom, room), shown);
    EXPECT_EQ(Form::loaded().size(), 3);
}

TEST_F(Opener, NewBookingsNeedTheRightAndOnlyTheWizardKeepsTheRequester) {
    gRetainedRequesterId = 7;
    OpenBookingWizard();
    EXPECT_EQ(gRetainedRequesterId, 7);
    OpenNewPickupBooking();
    EXPECT_EQ(gRetainedRequesterId, 0);
    EXPECT_TRUE(calls.opened.last().immediatePickup);

    logIn("viewer");
    OpenNewBookingWindow();
    openNewInventoryRecord(KindMaintenance);
    EXPECT_EQ(calls.opened.size(), 2);
}

TEST_F(Opener, NewMaintenanceAsksUntilItHasAPiece) {
    setPreference("Barcodes", "False");
    expectInput("Enter an Equipment Number.", "PROJ-99");
    expectMessage("Equipment Number Not Found!");
    expectInput("Enter an Equipment Number.", std::nullopt);
    openNewInventoryRecord(KindMaintenance);
    EXPECT_TRUE(calls.opened.isEmpty());

    // What an earlier look-up of the other kind ended in has no say.
    setPreference("Barcodes", "True");
    expectInput("Enter an Equipment Barcode.", "50102");
    openNewInventoryRecord(KindMaintenance);
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened[0].equipment->number, "PROJ-02");
}

TEST_F(Opener, TheOperatorChoosesAmongPiecesThatShareABarcode) {
    const auto piece = [](int id, const char* number) { return Message{{"EID", id}, {"ENO", number}}; };
    wire.answerOnce(
        "GETIBYB", Reply().add("SRCHCNT", 2).addRow("EID", piece(10, "TEN")).addRow("EID", piece(9, "NINE")));
    expectDialog("frmMultBarOrNo", [](QWidget& chooser) {
        find<Grid>(chooser, "fa").setCurrentRow(2);
        click(chooser, "cmdOK");
    });
    EXPECT_EQ(FindEquipment(LookupKind::Barcode, "1", LookupPurpose::Any).match.number, "TEN");

    expectDialog("frmMultBarOrNo", [](QWidget& chooser) { click(chooser, "cmdCancel"); });
    EXPECT_EQ(FindEquipment(LookupKind::Barcode, "51201", LookupPurpose::Any).outcome,
              LookupResult::Cancelled);

    wire.answerOnce("GETIBYB", Status::OperationFailed);
    expectDialog("frmError", [](QWidget& window) { click(window, "cmdOKCompress"); });
    expectMessage("Barcode Not Found!");
    EXPECT_EQ(FindEquipment(LookupKind::Barcode, "51201", LookupPurpose::Any).outcome,
              LookupResult::NotFound);
}

TEST_F(Opener, EachKindHasOneWindowOfAssignedNumbersWithItsOwnType) {
    struct Numbers : AssignedNumbersWindow {
        Numbers() : AssignedNumbersWindow("frmNumbers") { setTitleButtons(TitleButton::Close); }
        void RefreshList() override { listed << typeId; }
        QList<int> listed;
    };
    gWiring.assignedNumbers = Form::create<Numbers>;

    refreshAssignedNumbers(KindGroup);
    ShowAssignedNumbers(KindGroup, 4);
    ShowAssignedNumbers(KindRoom, 9);
    refreshAssignedNumbers(KindGroup);
    ShowAssignedNumbers(KindGroup, 5);

    EXPECT_EQ(Form::loaded().size(), 3);
    EXPECT_THAT(loadedWindow<Numbers>().listed, testing::ElementsAre(4, 5));
}

} // namespace
