#include "MonitorTest.h"
#include "booking/Pickers.h"
#include "core/TimeSlots.h"
#include "support/Prints.h"

namespace {

constexpr char kAssignQuestion[] = "Do you want to make generic assignments for the time period you set?";
constexpr char kTooFar[] = "No pick up list can be made after next 2 days, please reselect date.";

class PickUpLists : public MonitorTest {
protected:
    PickUpLists() { library.clearBookings(); }

    void enter(const QString& field, const QString& text) { type(find(view(), field), text); }
};

} // namespace

TEST_F(PickUpLists, ListEquipmentByNameAndAssignOnRequest) {
    library.booking({.patron = "Chen", .start = testTime(0, 14), .equipmentTypes = {"PROJ"}});
    library.booking({.patron = "Okafor",
                     .start = testTime(0, 20),
                     .room = "H110",
                     .deliver = true,
                     .equipmentTypes = {"VCR"}});
    library.booking({.start = testTime(0, 15), .equipment = {"LAPTOP-01"}, .setup = 30});
    Grid& grid = list(ViewEquipmentPickList);
    const auto rowOfLastName = [&](const char* name) {
        return grid.findRow(grid.columnHeaded("Last Name"), name);
    };
    const int number = grid.columnHeaded("Equipment number");

    expectMessage(kAssignQuestion, Answer::No);
    click(view(), "cmdGetEqpLists");
    EXPECT_EQ(grid.text(rowOfLastName("Chen"), number), "");
    EXPECT_EQ(grid.text(rowOfLastName("Abbott"), grid.columnHeaded("Staff start date & time")),
              "3/12/2025 02:30 PM");
    EXPECT_TRUE(std::ranges::is_sorted(columnTexts(grid, "First Name")));

    setLibraryNow(testTime(0, 10, 15));
    expectMessage(kAssignQuestion, Answer::Yes);
    click(view(), "cmdGetEqpLists");
    EXPECT_EQ(wire.last("GECN").text("PHRS"), "13.75");
    EXPECT_EQ(grid.text(rowOfLastName("Chen"), number), "PROJ-01");
    EXPECT_EQ(grid.text(rowOfLastName("Okafor"), number), "VCR-01") << "a delivery is fetched too";

    enter("fpdSpecificDate(1)", "3/10/2025");
    press(frame(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(textOf(view(), "fpdSpecificDate(1)"), "3/12/2025") << "Today comes before the Tools menu";
    enter("fpdSpecificDate(1)", "3/11/2025");
    expectMessage("No equipment scheduled to be picked up for the time range.");
    click(view(), "cmdGetEqpLists");
    EXPECT_EQ(status(), "0 of 0 record(s) processed");
    EXPECT_THAT(enabled({"cmdPrintDaemon(5)", "mnuFilePrintListing"}), IsEmpty());
}

TEST_F(PickUpLists, NameTheBookingWhoseEnumerationFailedWhereverTheColumnsStand) {
    setPreference("PickUpHours", "24");
    library.db().run("UPDATE item SET enumeration = 'v.2', chronology = '1927' WHERE barcode = '31001'");
    const int failing = library.booking({.start = testTime(0, 12), .items = {"31004"}});
    library.booking({.start = testTime(0, 13), .items = {"31001"}, .titles = {"Nosferatu"}});
    Grid& grid = list(ViewItemPickList);
    click(view(), "cmdGetItemLists");
    sortBy(grid, "Title");
    EXPECT_THAT(columnTexts(grid, "Title"), ElementsAre("Metropolis", "Nosferatu", "The General"));

    wire.answerOnce("GID", Reply(Status::OperationFailed));
    expectMessage("Failed to retrieve Enumeration and Chronology information for the booking: " +
                  library.confirmationNumber(failing));
    click(view(), "cmdGetItemLists");
    EXPECT_THAT(columnTexts(grid, "Enumeration"), ElementsAre("", "v.2", ""));
    EXPECT_THAT(columnTexts(grid, "Chronology"), ElementsAre("", "1927", ""));
}

TEST_F(PickUpLists, EachKeepsItsOwnRowsAndPrintsItsOwnPeriod) {
    setPreference("PickUpHours", "99");
    library.booking({.start = testTime(0, 12), .equipment = {"PROJ-01"}});
    library.booking({.start = testTime(1, 12), .items = {"31001"}});
    list(ViewPickupSlips);
    list(ViewEquipmentPickList);
    const QStringList prints{"mnuFilePrintDetail", "mnuFilePrintDetailAll", "mnuFilePrintListing"};
    EXPECT_THAT(enabled(prints), IsEmpty());
    click(view(), "cmdGetEqpLists");

    list(ViewItemPickList);
    enter("fpdSpecificDate(2)", "3/13/2025");
    click(view(), "cmdGetItemLists");

    wire.forgetRequests();
    Grid& equipment = list(ViewEquipmentPickList);
    doubleClickRow(equipment, 1);
    EXPECT_THAT(calls.opened, IsEmpty());
    EXPECT_THAT(wire.codes(), IsEmpty());
    EXPECT_THAT(enabled(prints), ElementsAre("mnuFilePrintListing"));
    enter("fpdSpecificDate(1)", "3/14/2025");
    const QString print = printedText([&] { click(view(), "cmdPrintDaemon(5)"); });
    EXPECT_TRUE(print.contains("Equipment Pick Up List: 2025-03-12") && print.contains("PROJ-01"))
        << qPrintable(print);
}

TEST_F(PickUpLists, RefuseAPeriodThatIsNoneOrTooFarAhead) {
    setPreference("UseIntervals", "0");
    list(ViewEquipmentPickList);
    const auto expectRefusal = [&](const char* message, const QString& field) {
        expectMessage(message);
        click(view(), "cmdGetEqpLists");
        EXPECT_EQ(frame().focusWidget()->objectName(), field + "(1)") << message;
    };
    enter("fpdSpecificDate(1)", "3/");
    expectRefusal("Please enter a valid date for Specific Date.", "fpdSpecificDate");
    enter("fpdSpecificDate(1)", "3/15/2025");
    expectRefusal(kTooFar, "fpdSpecificDate");

    click(view(), "optEqpDateRange(1)");
    const struct {
        const char *from, *fromTime, *to, *toTime, *message, *field;
    } cases[] = {
        {"3/", "x", "3/", "x", "Please enter a valid date for start date.", "fpdNeedDate"},
        {"3/12/2025", "x", "3/", "x", "Please enter a valid date for end date.", "fpdFinishDate"},
        {"3/12/2025", "x", "3/12/2025", "x", "Start Time is invalid!", "fpNeedTime"},
        {"3/12/2025", "9:00", "3/12/2025", "x", "End Time is invalid!", "fpFinishTime"},
        {"3/15/2025", "9:00", "3/12/2025", "9:00", kTooFar, "fpdNeedDate"},
        {"3/14/2025", "9:00", "3/15/2025", "9:00", kTooFar, "fpdFinishDate"},
        {"3/13/2025", "8:00", "3/12/2025", "9:00", "Start Date should not be later than End Date.",
         "fpdNeedDate"},
        {"3/12/2025", "10:00", "3/12/2025", "9:59", "Start time should not be later than End time.",
         "fpNeedTime"},
    };
    for (const auto& each : cases) {
        enter("fpdNeedDate(1)", each.from);
        enter("fpNeedTime(1)", each.fromTime);
        enter("fpdFinishDate(1)", each.to);
        enter("fpFinishTime(1)", each.toTime);
        expectRefusal(each.message, each.field);
    }
    EXPECT_EQ(wire.count("GEPL"), 0);
}

TEST_F(PickUpLists, TakeTheirTimesFromThePickerWhileIntervalsAreUsed) {
    setPreference("UseIntervals", "0");
    list(ViewItemPickList);
    click(view(), "optItemDateRange(1)");
    enter("fpdNeedDate(2)", "3/10/2025");
    setPreference("UseIntervals", "1");
    list(ViewItemPickList);
    EXPECT_EQ(textOf(view(), "fpNeedTime(2)"), gIntervalLabels.first());

    gPickers.times = [](const TimeSlots&, const SlotChoice&) {
        return SlotChoice{"13:00 PM", "9:30 AM", 4, 7};
    };
    press(find(view(), "fpFinishTime(2)"), Qt::Key_F4);
    expectMessage("No items scheduled to be picked up for the time range.");
    click(view(), "cmdGetItemLists");
    EXPECT_EQ(wire.last("GIPL").text("STIME"), "2025-03-10 13:00:00");
    EXPECT_EQ(wire.last("GIPL").text("ETIME"), "2025-03-12 09:30:00");
}

// The round of generic assignments keeps no record, so a lost answer can only be told where to look:
// once the server answers again, the clerk is told so and the list is read again, here the pick-up
// list of the same period and in the conflict view the round itself.
TEST_F(PickUpLists, ARoundWhoseAnswerWasLostSaysWhereToLookAndTheListIsReadAgainOnceTheServerAnswers) {
    library.booking({.patron = "Chen", .start = testTime(0, 14), .equipmentTypes = {"PROJ"}});
    Grid& grid = list(ViewEquipmentPickList);
    setLibraryNow(testTime(0, 10, 15));
    const auto expectRoundWords = [] {
        expectDialog("frmError", [](QWidget& window) {
            EXPECT_EQ(textOf(window, "lblErrorMessage"),
                      "The library server did not answer, so the schedule monitor's round may have made some "
                      "of the generic assignments all the same. The monitor will show them at its next "
                      "refresh, once the server answers.");
            EXPECT_EQ(textOf(window, "lblModule"), "GECN");
            click(window, "cmdOKCompress");
        });
    };
    const QString answersAgain =
        "The library server answers again. The schedule monitor's round of generic assignments, which had no "
        "answer, may have made some of them: look at the monitor, which now shows them.";

    wire.forgetRequests();
    wire.loseAnswerOnce("GECN", Settlement::Outcome::CannotTell);
    expectMessage(kAssignQuestion, Answer::Yes);
    expectRoundWords();
    expectMessage(answersAgain);
    click(view(), "cmdGetEqpLists");
    awaitSettlements();
    EXPECT_EQ(wire.count("GEPL"), 2);
    EXPECT_EQ(grid.text(grid.findRow(grid.columnHeaded("Last Name"), "Chen"),
                        grid.columnHeaded("Equipment number")),
              "PROJ-01");

    list(ViewConflict);
    wire.forgetRequests();
    wire.loseAnswerOnce("GECN", Settlement::Outcome::CannotTell);
    expectRoundWords();
    getRequests();
    wire.setReachable(false);
    gRequest.settling()->tick();
    EXPECT_EQ(wire.count("GECN"), 1) << "nothing is told while the server cannot be reached";
    wire.setReachable(true);
    expectMessage(answersAgain);
    gRequest.settling()->tick();
    awaitSettlements();
    EXPECT_EQ(wire.count("GECN"), 2);
}
