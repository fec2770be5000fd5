#include "DeskTest.h"
#include "core/DayViewColumns.h"
#include "desk/CalendarView.h"
#include "desk/DayView.h"
#include "desk/frmDischarge.h"

namespace {

class Schedule : public DeskTest {
protected:
    Grid& showDay() { return find<Grid>(show<DayView>(ViewDay), "faDayBookings"); }

    QStringList enabledCommands() {
        QStringList commands;
        for (const QString command : {"Edit", "Cancel", "Charge", "Discharge"}) {
            const bool enabled = find(frame, "cmd" + command + "Booking").isEnabled();
            EXPECT_EQ(find<QAction>(frame, "mnuPopupBookings" + command).isEnabled(), enabled);
            if (enabled)
                commands << command;
        }
        return commands;
    }
};

TEST_F(Schedule, TheDayListsEveryBookingThatTouchesIt) {
    const int afternoon = library.booking({.start = testTime(1, 13, 30), .items = {"31001"}});
    const int overnight = library.booking(
        {.patron = "", .start = testTime(0, 20), .end = testTime(1, 9), .items = {"31002", "31004"}});
    const int untilMidnight =
        library.booking({.start = testTime(0, 22), .end = testTime(1, 0), .room = "M101"});

    Grid& grid = showDay();
    EXPECT_THAT(idsIn(grid), ElementsAre(overnight, untilMidnight));
    EXPECT_THAT(columnTexts(grid, "Title"),
                ElementsAre("Multiple titles in booking", "No titles in booking"));
    EXPECT_EQ(wire.count("BOOKDAY"), 1);

    type(find(frame, "dtViewBookings"), "3/13/2025");
    ASSERT_THAT(idsIn(grid), ElementsAre(overnight, afternoon));
    EXPECT_EQ(textOf(frame, "lblBookingCount"), "2 Bookings");
    EXPECT_EQ(frame.status(), "2 of 2 record(s) processed");
    EXPECT_EQ(columnTexts(grid, "Requester").first(), "Administrative");
    EXPECT_THAT(grid.table().rows[1], ElementsAre("01:30 PM", "3/13/2025", "03:30 PM", testing::_,
                                                  library.confirmationNumber(afternoon), "Metropolis",
                                                  "Pick-Up", "Media Center", "0", "1"));

    storeDayViewColumns({DayItemCount, DayStartTime});
    ApplyPreferences();
    EXPECT_THAT(grid.table().rows, ElementsAre(ElementsAre("2", "08:00 PM"), ElementsAre("1", "01:30 PM")));

    wire.answerOnce("BOOKDAY", Status::InUse);
    expectMessage(containing("failed with status 20"));
    type(find(frame, "dtViewBookings"), "3/14/2025");
    EXPECT_TRUE(grid.isEmpty()) << "another day's bookings must not stand under this date";
}

TEST_F(Schedule, TheLegendAndTheHistoryRightDecideWhichStatusesShow) {
    const int overdue = library.chargedBooking({.start = testTime(0, 7), .items = {"31001"}});
    const int open = library.booking({.items = {"31002"}});
    const int cancelled = library.booking({.items = {"31003"}});
    cancel(cancelled);
    storePreference("DisplayOverdue", "1");
    setPreference("DisplayCanceled", "1");

    Grid& grid = showDay();
    ASSERT_THAT(idsIn(grid), ElementsAre(overdue, open, cancelled));
    EXPECT_EQ(grid.backColor(1), backColor(ColorOverdue));
    EXPECT_EQ(grid.backColor(3), backColor(ColorCanceled));
    click(frame, "chkLegend(4)");
    EXPECT_THAT(idsIn(grid), ElementsAre(open, cancelled));

    grantOnly({"BKV"});
    RefreshDayView();
    EXPECT_THAT(idsIn(grid), ElementsAre(open));
}

TEST_F(Schedule, TheCommandsFollowABookingFromChargeToDischarge) {
    const int booking = library.booking({.items = {"31001"}});
    Grid& grid = showDay();
    EXPECT_THAT(enabledCommands(), IsEmpty());
    EXPECT_FALSE(find(frame, "cmdPrintDayView").isEnabled());

    doubleClickRow(grid, 1);
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened[0].id, booking);
    showWindow(frame);
    EXPECT_THAT(enabledCommands(), ElementsAre("Edit", "Cancel", "Charge"));
    EXPECT_TRUE(find(frame, "cmdPrintDayView").isEnabled());

    expectPopup("Charge");
    rightClickCell(grid, 1, grid.columnHeaded("Title"));
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);
    EXPECT_EQ(grid.backColor(1), QColor(Qt::blue));
    EXPECT_EQ(foreColor(ColorCharged), QColor(Qt::white));
    EXPECT_THAT(enabledCommands(), ElementsAre("Edit", "Discharge"));

    expectDialog<frmDischarge>([](frmDischarge& dialog) { click(dialog, "cmdDischarge"); });
    click(frame, "cmdDischargeBooking");
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
    EXPECT_EQ(grid.backColor(1), backColor(ColorComplete));
    EXPECT_THAT(enabledCommands(), ElementsAre("Edit"));
}

TEST_F(Schedule, AViewerCanOnlyLook) {
    library.booking({.items = {"31001"}});
    logIn("viewer");
    clickRow(showDay(), 1);
    EXPECT_THAT(enabledCommands(), ElementsAre("Edit"));
    EXPECT_EQ(find<Button>(frame, "cmdEditBooking").text(), "Vie&w");
    EXPECT_FALSE(find(frame, "cmdNewBooking").isEnabled());
}

TEST_F(Schedule, CancellingAsksAndKeepsTheOperatorsOrderAndRow) {
    const int morning = library.booking({.start = testTime(0, 11), .items = {"31001"}});
    const int afternoon = library.booking({.start = testTime(0, 13), .items = {"31002"}});
    setPreference("DisplayCanceled", "1");
    Grid& grid = showDay();
    expectPopup("Descending");
    rightClickCell(grid, 1, grid.columnHeaded("Start Time"));

    const QString question = "Are you sure you wish to cancel the selected booking?";
    expectMessage(question, Answer::No);
    click(frame, "cmdCancelBooking");
    EXPECT_EQ(wire.count("VERCAN"), 0);

    expectMessage(question, Answer::Yes);
    click(frame, "cmdCancelBooking");
    EXPECT_EQ(library.status(afternoon), BookingStatus::OperatorCanceled);
    EXPECT_THAT(idsIn(grid), ElementsAre(afternoon, morning));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_THAT(enabledCommands(), ElementsAre("Edit"));

    library.signOn().ok("CBK", {{"BOOKID", morning}});
    clickRow(grid, 2);
    expectMessage(question, Answer::Yes);
    expectMessage("Booking not eligible for cancellation.  Item charged.");
    click(frame, "cmdCancelBooking");
    EXPECT_EQ(library.status(morning), BookingStatus::Charged);
}

TEST_F(Schedule, TheCalendarsCountEachDayAndOpenIt) {
    const int overnight =
        library.booking({.start = testTime(19, 20), .end = testTime(20, 9), .items = {"31001"}});
    const int april = library.booking({.start = testTime(20, 12), .items = {"31002"}});
    cancel(library.booking({.start = testTime(1, 12), .items = {"31002"}}));
    wireView<DayView>(ViewDay);

    auto& month = find<Calendar>(show<MonthView>(ViewMonth), "calMonth");
    EXPECT_EQ(month.mark({2025, 3, 31}).back, backColor(ColorSingleBooking));
    EXPECT_FALSE(month.mark({2025, 3, 13}).back.isValid());
    press(month, Qt::Key_PageDown);
    EXPECT_EQ(month.mark({2025, 4, 1}).back, backColor(ColorMultipleBookings));

    auto& year = find<Calendar>(show<YearView>(ViewYear), "calYear");
    EXPECT_EQ(year.mark({2025, 3, 31}).note, "1 Booking");
    EXPECT_EQ(year.mark({2025, 4, 1}).note, "2 Bookings");
    wire.forgetRequests();
    QTest::mouseDClick(&year, Qt::LeftButton, {}, year.dayRect({2025, 4, 1}).center());
    EXPECT_EQ(frame.views.number(), ViewDay);
    EXPECT_THAT(idsIn(find<Grid>(frame, "faDayBookings")), ElementsAre(overnight, april));

    type(find(frame, "dtViewBookings"), "1/2/2026");
    EXPECT_EQ(month.date(), QDate(2026, 1, 2));
    EXPECT_EQ(year.date(), QDate(2026, 1, 2));
    EXPECT_THAT(wire.codes(), ElementsAre("BOOKDAY", "BOOKDAY"));
}

} // namespace
