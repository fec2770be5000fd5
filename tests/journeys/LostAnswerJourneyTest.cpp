// A clerk at a desk whose answers are lost now and then: each write that may have been done says so,
// the desk asks by itself what became of it, tells in words, and the windows go on from what is stored.

#include "Soundness.h"
#include "bookingwindows/frmBooking.h"
#include "support/Views.h"
#include "support/media/ProgramTest.h"
#include "support/media/SystemError.h"

namespace {

class AnswerLost : public ProgramTest {
protected:
    AnswerLost() { library.clearBookings(); }
    ~AnswerLost() override { expectSound(library.db()); }

    frmBooking& openBooking(int id) { return dynamic_cast<frmBooking&>(*OpenEntityWindow(KindBooking, id)); }

    /// The desk's own round, as a second passes.
    static void aSecondPasses() {
        ASSERT_NE(gRequest.settling(), nullptr);
        gRequest.settling()->tick();
        awaitSettlements();
    }
};

TEST_F(AnswerLost, AChargeWhoseAnswerWasLostLeavesTheWindowOfferingTheDischarge) {
    start();
    const int id = library.booking({.items = {"31001"}});
    frmBooking& window = openBooking(id);
    wire.loseAnswerOnce("CBK");
    expectUnansweredWrite("the charge of booking " + library.confirmationNumber(id), "CBK");
    click(window.menus.mnuBookingCharge);
    EXPECT_TRUE(window.menus.mnuBookingCharge.isEnabled());

    expectMessage("Booking " + library.confirmationNumber(id) + " was charged.");
    aSecondPasses();
    EXPECT_EQ(library.status(id), BookingStatus::Charged);
    EXPECT_TRUE(window.windowTitle().endsWith("  <Charged>"));
    EXPECT_FALSE(window.menus.mnuBookingCharge.isEnabled());
    EXPECT_TRUE(window.menus.mnuBookingDischarge.isEnabled());
}

TEST_F(AnswerLost, ACancellationWhoseAnswerWasLostLocksTheWindowAndMeetsNoChangeByAnother) {
    start();
    const int id = library.booking({.start = testTime(1, 9), .items = {"31001"}});
    frmBooking& window = openBooking(id);
    expectMessage("Are you sure you wish to cancel the selected booking?", Answer::Yes);
    wire.loseAnswerOnce("CANBK");
    expectUnansweredWrite("the cancellation of booking " + library.confirmationNumber(id), "CANBK");
    click(window.menus.mnuBookingCancel);

    expectMessage("Booking " + library.confirmationNumber(id) + " was cancelled.");
    aSecondPasses();
    EXPECT_EQ(library.status(id), BookingStatus::OperatorCanceled);
    EXPECT_EQ(window.lblStatus.text(), "Operator Canceled");
    EXPECT_FALSE(window.menus.mnuBookingCancel.isEnabled());
    EXPECT_FALSE(window.menus.mnuBookingCharge.isEnabled());
    // Closing asks nothing: there is no edit to save, and no conflict with the clerk's own cancellation.
    click(window.menus.mnuFileClose);
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(AnswerLost, TheDayViewAskedForJustAfterALostSaveIsSentAndTheSaveIsTaken) {
    start();
    open(ViewDay);
    frmBooking& window = newPickUp("31001", 0);
    wire.loseAnswerOnce("NEWBK");
    expectUnansweredWrite("the new booking", "NEWBK");
    press(window, Qt::Key_S, Qt::ControlModifier);

    // The clerk goes straight to the Day View of tomorrow, which is read although the save is not
    // settled yet; the desk learns on the way that the save was stored, and says so once it is shown.
    wire.forgetRequests();
    const int id = library.db().one<int>("SELECT max(id) FROM booking");
    expectMessage("Booking " + library.confirmationNumber(id) + " was saved.");
    type(find(frame(), "dtViewBookings"), shortDate(libraryToday().addDays(1)));
    EXPECT_GE(wire.count("BOOKDAY"), 1);
    awaitSettlements();
    EXPECT_EQ(window.state.BookingId, id);
    type(find(frame(), "dtViewBookings"), shortDate(libraryToday()));
    EXPECT_EQ(find<Grid>(frame(), "faDayBookings").findRow(0, QString::number(id)), 1);
    EXPECT_EQ(wire.count("NEWBK"), 0);
}

TEST_F(AnswerLost, AChargeThatCannotWaitForTheSettlingLeavesTheSaveToItsWindow) {
    start();
    const int other = library.booking({.items = {"31002"}});
    Grid& grid = find<Grid>(open(ViewDay), "faDayBookings");
    frmBooking& window = newPickUp();
    wire.loseAnswerOnce("NEWBK");
    expectUnansweredWrite("the new booking", "NEWBK");
    press(window, Qt::Key_S, Qt::ControlModifier);
    const int id = library.db().one<int>("SELECT max(id) FROM booking");

    // While the server cannot be reached, a charge elsewhere cannot wait for the save to be settled: it
    // is not sent, says nothing of having been done, and tells why in the transport's words rather than
    // as a failure of the system.
    wire.setReachable(false);
    clickRow(grid, grid.findRow(0, QString::number(other)));
    expectMessage("The library server cannot be reached.");
    click(frame(), "cmdChargeBooking");
    EXPECT_EQ(wire.count("CBK"), 0);
    EXPECT_EQ(library.status(other), BookingStatus::Open);

    wire.setReachable(true);
    expectMessage("Booking " + library.confirmationNumber(id) + " was saved.");
    aSecondPasses();
    EXPECT_EQ(window.state.BookingId, id);
}

} // namespace
