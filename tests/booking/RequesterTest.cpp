#include "booking/Requester.h"

#include "booking/Pickers.h"
#include "booking/frmPatronNotes.h"
#include "clientlib/ServerRequest.h"
#include "core/NewRecords.h"
#include "protocol/PopupNotes.h"
#include "support/media/EngineTest.h"

#include <QTest>

using testing::ElementsAre;

namespace {

class Requesters : public EngineTest {
protected:
    void scanRequester(const QString& barcode) { scanInto(patrons.txtRequester, barcode); }

    /// The scanner's text and its Enter, into a field of the bare form, which is never shown.
    static void scanInto(TextEdit& field, const QString& barcode) {
        field.setText(barcode);
        QTest::keyClick(&field, Qt::Key_Return);
    }

    void searchFinds(const QString& lastName, const QString& shownAs = {}) {
        const IdNameBean patron{library.patron(lastName), shownAs.isEmpty() ? lastName : shownAs};
        // NOLINTNEXTLINE(performance-no-automatic-move): each search answers with a copy of its own.
        gPickers.patron = [patron] { return patron; };
    }

    bool isOpen() const {
        return state.RequesterId == 0 && patrons.txtRequester.isBlank() && patrons.txtPatronGroup.isBlank() &&
               !patrons.txtRequester.isReadOnly() && patrons.cmdRequester.isEnabled();
    }

    PatronControls& patrons = form.patrons();
};

/// A transaction that the pop-up note's window might send while it is up; its reply has neither limits
/// nor a note.
void sendAnother() {
    gRequest.Send("GETPMSG", {{"PWHI", NoteOwner::Room}, {"PTYP", NoteOccasion::Schedule}, {"PWID", 1}});
}

TEST_F(Requesters, AScannedRequesterIsTakenOnceWithLimitsAndRooms) {
    scanRequester(" 21022 ");
    EXPECT_EQ(state.RequesterId, library.patron("Sato"));
    EXPECT_EQ(state.PatronGroupId, library.patronGroup("UGRAD"));
    EXPECT_EQ(std::tuple(state.ItemLimit, state.EquipmentLimit, state.BookingCount), std::tuple(3, 2, 1));
    EXPECT_TRUE(state.RequesterExpireDate.isValid());
    EXPECT_TRUE(patrons.txtRequester.isReadOnly());
    EXPECT_FALSE(patrons.chkAdminBooking.isEnabled());

    chooseRoom(RoomOption::LibraryScheduled, "M103");
    wire.forgetRequests();
    CheckRequesterBarcode(form);
    EXPECT_THAT(wire.codes(), testing::IsEmpty());
    EXPECT_EQ(state.RoomId, library.room("M103"));
}

TEST_F(Requesters, ARefusedPatronLeavesTheFieldOpen) {
    for (const auto& [barcode, message] : {std::pair("99999", "No patrons have the entered barcode!"),
                                           std::pair("21033", "Patron id has expired!"),
                                           std::pair("21034", "Patron address marked for hold mail!"),
                                           std::pair("21035", "Patron barcode not active!")}) {
        expectMessage(message);
        scanRequester(barcode);
        EXPECT_TRUE(isOpen()) << barcode;
    }
    // The server's own words where it gave some, and the road's where the road failed.
    const QString tooLarge = "The answer would be larger than the server sends to a desk. Ask for less.";
    const QString noAnswer = "The library server did not answer, and the wait for it was stopped.";
    const std::pair<std::function<void()>, QString> failures[] = {
        {[&] { wire.answerOnce("FIND", Status::OperationFailed); }, "Your search failed! (rc = -97)"},
        {[&] {
             wire.answerOnce("FIND", Reply(Status::AnswerTooLarge, {{"LIBMSG", tooLarge}}));
         },
         tooLarge},
        {[&] { wire.cutOnce("FIND", noAnswer); }, noAnswer},
    };
    for (const auto& [fail, words] : failures) {
        fail();
        expectMessage(words);
        scanRequester("21001");
        EXPECT_EQ(patrons.txtRequester.text(), "21001");
    }
}

TEST_F(Requesters, ALostCardIsRefusedEvenWhenItHasBeenReplaced) {
    library.db().run(
        "INSERT INTO patron_barcode (patron_id, barcode, patron_group_id, status_id) "
        "SELECT patron_id, '22035', patron_group_id, 1 FROM patron_barcode WHERE barcode = '21035'");
    expectMessage("Patron barcode not active!");
    scanRequester("21035");
    EXPECT_TRUE(isOpen());
    scanRequester("22035");
    EXPECT_EQ(state.RequesterId, library.patron("Dunn"));
}

TEST_F(Requesters, FeesNeedAnOverride) {
    const QString message =
        "Requester has $215.50 in outstanding fees.\nRequester is authorized for a maximum of $25.00.";
    expectOverride(message, "cmdCancel");
    scanRequester("21036");
    EXPECT_TRUE(isOpen());
    expectOverride(message);
    scanRequester("21036");
    EXPECT_EQ(state.RequesterId, library.patron("Ellis"));
}

TEST_F(Requesters, TheLimitsToOverrideAreTheValidationsWhateverTheNoteSends) {
    wire.answerAlways("VALRP",
                      Reply(Status::PatronOverLimits, {{"PPN", "Pays at the desk."}})
                          .addRow("VUF", {{"VUF", PatronLimit::Fees}, {"VD1", "25.00"}, {"VD2", "215.50"}}));
    expectDialog("frmPatronNotes", [](QWidget& dialog) {
        EXPECT_EQ(find<MemoEdit>(dialog, "txtNote").text(), "Pays at the desk.");
        sendAnother();
        click(dialog, "cmdClose");
    });
    expectOverride(
        "Requester has $215.50 in outstanding fees.\nRequester is authorized for a maximum of $25.00.",
        "cmdCancel");
    scanRequester("21036");
    EXPECT_TRUE(isOpen());
}

TEST_F(Requesters, APopupNoteIsTheOneThatItsReplyCarries) {
    const Reply withNote(Status::Ok, {{"PPN", "Uses a wheelchair."}});
    sendAnother();
    expectDialog("frmPatronNotes", [](QWidget& dialog) {
        EXPECT_EQ(find<MemoEdit>(dialog, "txtNote").text(), "Uses a wheelchair.");
        click(dialog, "cmdClose");
    });
    EXPECT_TRUE(ShowPatronPopupNote(withNote, "Fairbanks"));
    EXPECT_FALSE(ShowPatronPopupNote(Reply(Status::Ok, {{"PPN", "  "}}), "Fairbanks"));
}

TEST_F(Requesters, OneBookingTooManyIsAskedAbout) {
    const QString question =
        "Requester has reached maximum allowed number of bookings (5).  Continue anyway?";
    searchFinds("Young");
    expectMessage(question, Answer::No);
    SelectRequester(form);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(state.BookingCount, 5);
    expectMessage(question, Answer::Yes);
    SelectRequester(form);
    EXPECT_EQ(state.RequesterId, library.patron("Young"));
    EXPECT_EQ(state.BookingCount, 6);
}

TEST_F(Requesters, OfPatronsWhoShareABarcodeOnlyAnActiveOneCanRequest) {
    library.db().run(
        "UPDATE patron SET last_name = 'Jones|1|2', first_name = 'Jo', middle_name = 'B' WHERE id = ?",
        library.patron("Jones"));
    expectDialog("frmMultPatron", [](QWidget& dialog) {
        auto& list = find<Grid>(dialog, "faPatrons");
        EXPECT_TRUE(find(dialog, "cmdOK").isEnabled());
        doubleClickRow(list, list.findRow(2, "Inactive"));
        EXPECT_FALSE(find(dialog, "cmdOK").isEnabled());
        doubleClickRow(list, list.findRow(0, "Jones|1|2, Jo B"));
    });
    scanRequester("21040");
    EXPECT_EQ(state.RequesterId, library.patron("Jones|1|2"));
}

TEST_F(Requesters, TheChosenBarcodeDecidesTheGroupAndAnotherGroupDropsTheRoom) {
    bookFor("Abbott");
    chooseRoom(RoomOption::Deliver, "H110");
    searchFinds("Okafor", "Okafor|7");

    expectDialogThen("frmMPBarcode", "cmdCancel");
    SelectRequester(form);
    EXPECT_EQ(state.RequesterId, library.patron("Abbott"));

    expectChoice("frmMPBarcode", "22016");
    expectMessage("Changing requester invalidates current booking room selection.");
    SelectRequester(form);
    EXPECT_EQ(state.RequesterId, library.patron("Okafor"));
    EXPECT_EQ(state.PatronGroupId,
              library.db().one<int>("SELECT patron_group_id FROM patron_barcode WHERE barcode = '22016'"));
    EXPECT_EQ(state.RoomId, 0);
    EXPECT_FALSE(form.rooms().cboDeliveryRoom.hasSelection());
}

TEST_F(Requesters, TheRetainedRequesterServesOneLoadAndNeverTheButton) {
    const auto retain = [&] { gRetainedRequesterId = library.patron("Chen"); };
    retain();
    SelectRequester(form);
    selectRetainedRequester(form);
    EXPECT_TRUE(isOpen());

    setPreference("RetainRequester", "1");
    retain();
    selectRetainedRequester(form);
    EXPECT_EQ(state.RequesterId, library.patron("Chen"));
    EXPECT_EQ(gRetainedRequesterId, 0);
}

TEST_F(Requesters, APickedOrRetainedRequesterHasItsReadsAskedTogetherAsAScannedOne) {
    setPreference("RetainRequester", "1");
    struct Case {
        const char* how;
        std::function<void()> take;
        const char* waits;
    };
    const Case cases[] = {
        {"scanned", [&] { scanRequester("21022"); }, "FIND [VALRP PATPRIV GDRM GLSRM]"},
        {"picked in the search",
         [&] {
             searchFinds("Sato");
             SelectRequester(form);
         },
         "GPBAR [VALRP PATPRIV GDRM GLSRM]"},
        {"kept from the last booking",
         [&] {
             gRetainedRequesterId = library.patron("Sato");
             selectRetainedRequester(form);
         },
         "GPBAR [VALRP PATPRIV GDRM GLSRM]"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.how);
        // An administrative booking forgets the requester, and its group.
        for (const bool admin : {true, false}) {
            patrons.chkAdminBooking.setChecked(admin);
            ApplyAdminBooking(form);
        }
        ASSERT_TRUE(isOpen());
        wire.forgetRequests();
        each.take();
        EXPECT_EQ(wire.waits(), each.waits);
        EXPECT_EQ(state.RequesterId, library.patron("Sato"));
        EXPECT_EQ(state.BookingCount, 1);
    }
}

TEST_F(Requesters, ThePickUpPatronIsValidatedAndTheirNoteShown) {
    expectDialog("frmPatronNotes", [](QWidget& dialog) {
        EXPECT_TRUE(find<MemoEdit>(dialog, "txtNote").text().startsWith("Uses a wheelchair."));
        EXPECT_FALSE(find(dialog, "cboNoteType").isVisible());
        click(dialog, "cmdClose");
    });
    scanInto(patrons.txtOnBehalfOf, "21006");
    EXPECT_EQ(state.OnBehalfOfId, library.patron("Fairbanks"));

    searchFinds("Bell");
    expectMessage("Patron id has expired!");
    SelectOnBehalfOf(form);
    EXPECT_EQ(state.OnBehalfOfId, 0);
    EXPECT_TRUE(patrons.txtOnBehalfOf.isBlank());
}

TEST_F(Requesters, AnAdministrativeBookingIsNotGovernedByARefusedRequestersGroup) {
    searchFinds("Ellis");
    expectDialogThen("frmOverride", "cmdCancel");
    SelectRequester(form);
    patrons.chkAdminBooking.setChecked(true);
    ApplyAdminBooking(form);
    EXPECT_TRUE(state.AdminBooking);
    EXPECT_EQ(state.PatronGroupId, 0);
    EXPECT_FALSE(patrons.txtRequester.isEnabled());
    chooseRoom(RoomOption::LibraryScheduled, "H101");
}

TEST_F(Requesters, TheNotesWindowShowsTheChosenNote) {
    expectDialog("frmPatronNotes", [](QWidget& dialog) {
        auto& types = find<ComboBox>(dialog, "cboNoteType");
        EXPECT_THAT(types.texts(), ElementsAre("General", "Address"));
        EXPECT_EQ(textOf(dialog, "txtLastModified"), "2024-10-14 by desk");
        choose(types, "Address");
        EXPECT_EQ(find<MemoEdit>(dialog, "txtNote").text(), "Office moved to the third floor.");
        click(dialog, "cmdClose");
    });
    showPatronNotesWindow(library.patron("Abbott"), "Abbott");
}

} // namespace
