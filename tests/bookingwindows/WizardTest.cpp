#include "WindowTest.h"
#include "platform/WaitGate.h"
#include "support/Files.h"
#include "support/Prints.h"
#include "support/media/SystemError.h"

namespace {

class Wizard : public WindowTest {
protected:
    /// Presses Next, and answers what that sent, with what went together in brackets.
    QString next() {
        wire.forgetRequests();
        click(wizard.cmdNext);
        return wire.waits();
    }

    void goToNotes() {
        while (wizard.page() != frmBookWiz::PageNotes && !HasFailure()) {
            const auto before = wizard.page();
            next();
            ASSERT_NE(wizard.page(), before);
        }
    }

    void startPickUp() {
        scan(wizard, "21001");
        wizard.roomPage.optPickUp.setChecked(true);
        next();
        enterRange(wizard, testTime(1, 9), testTime(1, 11));
    }

    frmBookWiz& wizard = openWizard();
};

TEST_F(Wizard, ChecksEachPageAndOpensTheBookingThatItMakes) {
    EXPECT_FALSE(wizard.cmdNext.isEnabled());
    EXPECT_THAT(textOf(wizard, "txtHelp(3)").toStdString(), testing::HasSubstr("Scan the patron's card"));
    scan(wizard, "21001");
    EXPECT_EQ(next(), "");
    enterRange(wizard, testTime(1, 9), testTime(1, 11));
    EXPECT_EQ(next(), "");
    press(wizard, Qt::Key_3);
    scan(wizard, "1001");
    EXPECT_EQ(next(), "VALIAVL");
    wizard.roomPage.cboDeliveryRoom.setIndex(ItemList::kNone);
    EXPECT_FALSE(wizard.cmdNext.isEnabled());
    click(wizard.roomPage.optLibSched);
    chooseRoom(wizard.roomPage.cboLibSchedRoom, "M101");
    EXPECT_EQ(next(), "[VALRMAVL VALLSL CRMTM GETREQP]");
    scan(wizard.equipmentPage.txtEquipBarcode, "59001");
    EXPECT_EQ(next(), "[VALEAVL VALLSL]");
    click(wizard.cmdPrevious);
    EXPECT_EQ(wizard.cmdNext.text(), "Next >");
    next();
    type(wizard.txtBookingNote, "Seminar");
    EXPECT_EQ(wizard.cmdNext.text(), "Finish");
    EXPECT_TRUE(next().startsWith("[VIUL VEUL] NEWBK GETBK"));

    EXPECT_FALSE(wizard.isLoaded());
    EXPECT_TRUE(wire.last("NEWBK").flag("WIZ"));
    const int id = loadedWindow<frmBooking>().state.BookingId;
    const QStringList made = stored(id);
    library.signOn().ok("DELBK", {{"BOOKID", id}});
    EXPECT_EQ(made,
              stored(tomorrows(
                  {.room = "M101", .items = {"31001"}, .equipment = {"PRESKIT-01"}, .note = "Seminar"})));
}

TEST_F(Wizard, AnotherTimeAsksForTheOverridesAgain) {
    startPickUp();
    AcceptOverrideKey(wizard.state, {ResourceKind::Item, 1001});
    press(wizard.schedulePage.schTimeLine, Qt::Key_Right);
    EXPECT_EQ(wizard.schedulePage.txtNeedTime.text(), "9:10 AM");
    EXPECT_TRUE(wizard.state.OverrideAcceptances.empty());
}

TEST_F(Wizard, ARequesterWhoDoesNotExpireMayBookAnyDate) {
    startPickUp();
    wizard.state.RequesterExpireDate = {};
    type(wizard.schedulePage.fpdNeedDate, "5/1/2035");
    EXPECT_EQ(wizard.schedulePage.fpdFinishDate.text(), "5/1/2035");
}

TEST_F(Wizard, AsksAtClosingOnlyOnceSomethingIsEntered) {
    click(wizard.cmdCancel);
    EXPECT_FALSE(wizard.isLoaded());

    frmBookWiz& second = openWizard();
    click(second.requesterPage.chkAdminBooking);
    EXPECT_TRUE(second.cmdNext.isEnabled());
    expectMessage("Booking Wizard in progress!  Cancel this booking?", Answer::No);
    clickCloseBox(second);
    EXPECT_TRUE(second.isLoaded());
}

TEST_F(Wizard, APageThatFailsItsCheckStays) {
    startPickUp();
    wizard.schedulePage.txtNeedTime.setText("12:00 PM");
    expectMessage("Booking start date/time is later than booking end date/time!");
    next();
    EXPECT_EQ(wizard.page(), frmBookWiz::PageSchedule);

    type(wizard.schedulePage.fpdFinishDate, "3/14/2025");
    next();
    next();
    wire.answerOnce("CPUPTM", Status::CalendarConflict);
    expectDialog("frmErrorReport", [](QWidget& report) { click(report, "cmdOK"); });
    next();
    EXPECT_EQ(wizard.page(), frmBookWiz::PageRoom);
}

TEST_F(Wizard, AnEmptyBookingIsKeptForCancelAndDroppedForNo) {
    startPickUp();
    goToNotes();
    for (const Answer answer : {Answer::Cancel, Answer::No}) {
        EXPECT_TRUE(wizard.isLoaded());
        expectMessage("There is no media or equipment in this booking.  Save anyway?", answer);
        EXPECT_EQ(next(), "");
    }
    EXPECT_FALSE(wizard.isLoaded());
}

TEST_F(Wizard, OverlappingDatesKeepItOpenAndSeveralBookingsNeedNotBeShown) {
    const int before = bookingCount();
    startPickUp();
    SchedulePage& page = wizard.schedulePage;
    click(page.cmdMultipleBookings);
    for (const char* date : {"3/13/2025", "3/14/2025", "3/14/2025"}) {
        type(page.fpdNeedDate, date);
        click(page.cmdAddDate);
    }
    goToNotes();
    expectMessage(containing("Save anyway?"), Answer::Yes);
    expectMessage("Multiple booking times overlap.  Please correct and save again.");
    next();

    page.cmdDeleteDate.click();
    expectMessage(containing("Save anyway?"), Answer::Yes);
    expectMessage("Multiple bookings created.  Display all?", Answer::No);
    next();
    EXPECT_EQ(bookingCount(), before + 2);
    EXPECT_FALSE(wizard.isLoaded());
    EXPECT_TRUE(bookingWindows().isEmpty());
}

TEST_F(Wizard, PrintsTheConfirmationWhereThatIsPreferred) {
    setPreference("AutoPrintConf", "True");
    startPickUp();
    next();
    scan(wizard, "31001");
    goToNotes();
    const QString text = printedText([&] { next(); });
    const QString number = library.confirmationNumber(loadedWindow<frmBooking>().state.BookingId);
    EXPECT_TRUE(text.startsWith("Booking - Confirmation Number: " + number)) << qPrintable(text);
    EXPECT_FALSE(isWaiting());
}

TEST_F(Wizard, ConfirmationsThatCannotBePrintedGiveOneWarningAndTheBookingsStillOpen) {
    setPreference("AutoPrintConf", "True");
    qputenv("QUORVEL_PRINT_DIR", writeFile(testPath("no folder"), "").toUtf8());
    startPickUp();
    click(wizard.schedulePage.cmdMultipleBookings);
    for (const char* date : {"3/13/2025", "3/14/2025"}) {
        type(wizard.schedulePage.fpdNeedDate, date);
        click(wizard.schedulePage.cmdAddDate);
    }
    goToNotes();
    expectMessage(containing("Save anyway?"), Answer::Yes);
    expectMessage(containing("Display all?"), Answer::Yes);
    expectMessage(containing("could not be saved"));
    next();
    EXPECT_EQ(bookingWindows().size(), 2);
    EXPECT_FALSE(isWaiting());
}

} // namespace

TEST_F(Wizard, ASaveWhoseAnswerWasLostBecomesTheBookingOnceTheServerSaysItWasStored) {
    startPickUp();
    next();
    scan(wizard, "31001");
    goToNotes();
    type(wizard.txtBookingNote, "Seminar");
    const int before = bookingCount();
    wire.loseAnswerOnce("NEWBK");
    expectUnansweredWrite("the new booking", "NEWBK");
    next();
    ASSERT_EQ(bookingCount(), before + 1);
    ASSERT_TRUE(wizard.isLoaded());
    const int id = library.db().one<int>("SELECT max(id) FROM booking");

    // The clerk goes on in the wizard; what the desk sends next first learns that the save was stored,
    // and is sent all the same, and the wizard gives way to the window of that booking without a second
    // save.
    wire.forgetRequests();
    expectMessage("Booking " + library.confirmationNumber(id) + " was saved.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_FALSE(wizard.isLoaded());
    EXPECT_EQ(loadedWindow<frmBooking>().state.BookingId, id);
    EXPECT_EQ(wire.count("NEWBK"), 0);
    EXPECT_EQ(bookingCount(), before + 1);
}
