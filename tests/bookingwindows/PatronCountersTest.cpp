#include "WindowTest.h"
#include "bookingwindows/frmBookingSummary.h"
#include "bookingwindows/frmPatronCounters.h"
#include "support/media/SystemError.h"

namespace {

class PatronCounters : public WindowTest {
protected:
    void inWindow(const std::function<void(frmPatronCounters&)>& operate) {
        expectDialog<frmPatronCounters>([&](frmPatronCounters& window) {
            operate(window);
            click(window.cmdClose);
        });
        showPatronCountersWindow(library.patron("Chen"));
    }
};

TEST_F(PatronCounters, AFailedSaveAtClosingKeepsTheEditsAndEnterSavesThem) {
    tomorrows({.patron = "Chen", .items = {"31001"}});
    inWindow([&](frmPatronCounters& window) {
        EXPECT_EQ(window.txtCurrentBookings.value(), 1);
        type(window.txtLateReturns, "4");
        wire.answerOnce("UPAI", Status::InUse);
        expectMessage("Changes will be lost!  Do you wish to SAVE this record before exiting?", Answer::Yes);
        expectMessage(containing("UPAI"));
        click(window.cmdClose);
        ASSERT_TRUE(window.isVisible());

        expectMessage("Patron Counters Saved");
        press(window.txtLateReturns, Qt::Key_Return);
        EXPECT_EQ(window.txtLateReturns.value(), 4);
        EXPECT_EQ(window.txtResetOperatorID.text() + " " + window.dtResetDate.text(), "admin 3/12/2025");
    });
}

TEST_F(PatronCounters, HistoryKeepsTheSortAndTheSummaryKeepsEveryLine) {
    library.clearBookings();
    tomorrows({.patron = "Chen", .titles = {"Metropolis", "Nosferatu"}, .equipment = {"PROJ-01"}});
    const auto bookFor = [&](int day) {
        return library.booking({.patron = "Chen", .start = testTime(day, 9), .items = {"31004"}});
    };
    bookFor(20);
    library.signOn().ok("CANBK", {{"BOOKID", bookFor(7)}});

    inWindow([&](frmPatronCounters& window) {
        Grid& grid = window.vsfBookings;
        expectDialog<frmBookingSummary>([](frmBookingSummary& summary) {
            const QStringList texts = nodeTexts(summary.tvBookings);
            EXPECT_TRUE(texts.first().startsWith("Selected Bookings for Chen"));
            EXPECT_EQ(texts.filter(" -- ").size(), 3);
            EXPECT_EQ(texts.filter("Due Date: ").size(), 3);
            press(summary, Qt::Key_Escape);
        });
        click(window.cmdSummary);

        clickHeading(grid, grid.columnHeaded("Start Time"));
        click(window.chkIncludeHistorical);
        EXPECT_EQ(columnTexts(grid, "Start Date"), (QStringList{"4/1/2025", "3/19/2025", "3/13/2025"}));
        wire.answerOnce("GETSEQ", Status::InUse);
        expectMessage("Failed to retrieve booking information.");
        click(window.cmdSummary);
        click(window.cmdUnselect);
        EXPECT_FALSE(window.cmdSummary.isEnabled());
    });
}

TEST_F(PatronCounters, WithoutRightsItOnlyShowsAndWithoutCountersItDoesNotOpen) {
    grantOnly({"BKV"});
    setPreference("Historical", "True");
    inWindow([&](frmPatronCounters& window) {
        EXPECT_TRUE(window.txtLateReturns.isReadOnly());
        EXPECT_FALSE(window.cmdSave.isVisible() || window.chkIncludeHistorical.isVisible());
        EXPECT_FALSE(wire.last("PATBOOKSUM").flag("HBK"));
    });

    expectSystemError();
    showPatronCountersWindow(999999);
    EXPECT_EQ(wire.count("PATBOOKSUM"), 1);
}

} // namespace
