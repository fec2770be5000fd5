// A charge, a discharge or a cancellation whose answer was lost: the clerk is told that it may have
// been done, the desk settles by itself once the server can be reached, tells what became of it in
// words, and every view takes the booking as it now stands.

#include "DeskTest.h"
#include "desk/DayView.h"
#include "desk/QuickDischargeView.h"
#include "support/media/SystemError.h"

namespace {

using Outcome = Settlement::Outcome;

class LostAnswer : public DeskTest {
protected:
    Grid& showDay() { return find<Grid>(show<DayView>(ViewDay), "faDayBookings"); }

    QStringList enabledCommands() {
        QStringList commands;
        for (const QString command : {"Cancel", "Charge", "Discharge"})
            if (find(frame, "cmd" + command + "Booking").isEnabled())
                commands << command;
        return commands;
    }

    /// The desk's own round, as a second passes.
    static void aSecondPasses() {
        ASSERT_NE(gRequest.settling(), nullptr);
        gRequest.settling()->tick();
        awaitSettlements();
    }
};

TEST_F(LostAnswer, EachCommandOfTheDayViewIsToldInWordsAndTheViewTakesWhatBecameOfIt) {
    struct Case {
        const char* command;
        const char* code;
        const char* act; ///< %1 for the confirmation number, as in the words
        Outcome outcome;
        const char* words;
        BookingStatus status;
        QStringList commands;
    };
    const Case cases[] = {
        {"Charge",
         "CBK",
         "the charge of booking %1",
         Outcome::Done,
         "Booking %1 was charged.",
         BookingStatus::Charged,
         {"Discharge"}},
        {"Charge",
         "CBK",
         "the charge of booking %1",
         Outcome::NotDone,
         "The library server has now said that the charge of booking %1, which had no answer, was not done: "
         "nothing was changed.",
         BookingStatus::Open,
         {"Cancel", "Charge"}},
        {"Charge",
         "CBK",
         "the charge of booking %1",
         Outcome::CannotTell,
         "The library server can no longer say whether the charge of booking %1, which had no answer, was "
         "done. Look up booking %1 before doing it again.",
         BookingStatus::Charged,
         {"Discharge"}},
        {"Cancel",
         "CANBK",
         "the cancellation of booking %1",
         Outcome::Done,
         "Booking %1 was cancelled.",
         BookingStatus::OperatorCanceled,
         {}},
        {"Cancel",
         "CANBK",
         "the cancellation of booking %1",
         Outcome::NotDone,
         "The library server has now said that the cancellation of booking %1, which had no answer, was not "
         "done: nothing was changed.",
         BookingStatus::Open,
         {"Cancel", "Charge"}},
    };
    setPreference("DisplayCanceled", "1");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.words);
        library.clearBookings();
        const int booking = library.booking({.items = {"31001"}});
        Grid& grid = showDay();
        clickRow(grid, grid.findRow(0, QString::number(booking)));
        if (QString(each.command) == "Cancel")
            expectMessage("Are you sure you wish to cancel the selected booking?", Answer::Yes);
        const QString number = library.confirmationNumber(booking);
        wire.loseAnswerOnce(each.code, each.outcome);
        expectUnansweredWrite(QString(each.act).arg(number), each.code);
        click(frame, QString("cmd%1Booking").arg(each.command));
        EXPECT_EQ(gRequest.settling()->isActive(), true);

        // The server cannot be reached at first; once it can, the desk asks by itself and tells.
        wire.setReachable(false);
        aSecondPasses();
        wire.setReachable(true);
        expectMessage(QString(each.words).replace("%1", number));
        aSecondPasses();
        EXPECT_EQ(library.status(booking), each.status);
        clickRow(grid, grid.findRow(0, QString::number(booking)));
        EXPECT_EQ(enabledCommands(), each.commands);
        EXPECT_FALSE(gRequest.settling()->isActive());
    }
}

TEST_F(LostAnswer, AQuickDischargeNamesTheItemAndTheBooking) {
    const int booking = library.chargedBooking({.items = {"31001", "31002"}});
    View& view = show<QuickDischargeView>(ViewQuickDischarge);
    choose(find(view, "cboQuickDischargeType"), "Media Barcode");
    view.focusInput();
    wire.loseAnswerOnce("DBK");
    expectUnansweredWrite("the discharge of barcode 31001", "DBK");
    scan(view, "31001");
    expectMessage("Metropolis -- DVD (31001) was discharged from booking " +
                  library.confirmationNumber(booking) + ".");
    aSecondPasses();
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);

    // A discharge that never reached the server says so, and the scan can simply be made again.
    wire.loseAnswerOnce("DBK", Outcome::NotDone);
    expectUnansweredWrite("the discharge of barcode 31002", "DBK");
    scan(view, "31002");
    expectMessage("The library server has now said that the discharge of barcode 31002, which had no answer, "
                  "was not done: nothing was changed.");
    aSecondPasses();
    scan(view, "31002");
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
}

TEST_F(LostAnswer, AWriteMadeBeforeTheDeskKnewIsHeldWhileAReadIsSent) {
    const int first = library.booking({.items = {"31001"}});
    const int second = library.booking({.start = testTime(0, 14), .items = {"31002"}});
    Grid& grid = showDay();
    const auto charge = [&](int booking) {
        clickRow(grid, grid.findRow(0, QString::number(booking)));
        click(frame, "cmdChargeBooking");
    };
    wire.loseAnswerOnce("CBK");
    expectUnansweredWrite("the charge of booking " + library.confirmationNumber(first), "CBK");
    charge(first);

    // A charge asked for before the desk knew that the first was done is not sent, and says why.
    wire.forgetRequests();
    expectMessage(
        "Booking " + library.confirmationNumber(first) + " was charged.\n\nSo the charge of booking " +
        library.confirmationNumber(second) +
        " was not sent: it was asked for before that was known. Look at what the window shows now, and "
        "do it again if it is still needed.");
    charge(second);
    awaitSettlements();
    EXPECT_EQ(wire.count("CBK"), 0);
    EXPECT_EQ(library.status(first), BookingStatus::Charged);
    EXPECT_EQ(library.status(second), BookingStatus::Open);

    // A look-up learns on its way that a charge was done, and is answered all the same.
    wire.loseAnswerOnce("CBK");
    expectUnansweredWrite("the charge of booking " + library.confirmationNumber(second), "CBK");
    charge(second);
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    expectMessage("Booking " + library.confirmationNumber(second) + " was charged.");
    awaitSettlements();
    clickRow(grid, grid.findRow(0, QString::number(second)));
    EXPECT_EQ(enabledCommands(), QStringList{"Discharge"});
}

} // namespace
