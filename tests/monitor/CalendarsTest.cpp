#include "monitor/frmSched.h"
#include "support/media/MediaTest.h"
#include "support/media/SystemError.h"

using testing::ElementsAre;

namespace {

class Calendars : public MediaTest {
protected:
    Calendars() {
        logIn("admin", "MUSIC");
        gWiring.bookingCalendars = Form::create<frmSched>;
    }

    static frmSched& open() {
        showBookingCalendars();
        return loadedWindow<frmSched>();
    }
};

} // namespace

TEST_F(Calendars, ShowTheDesksCurrentTermAndAnyOtherOnRequest) {
    frmSched& window = open();
    auto& terms = find<ComboBox>(window, "cboCalendar(0)");
    auto& exceptions = find<ListBox>(window, "lstExceptions(0)");
    EXPECT_THAT(terms.texts(), ElementsAre("Last Term", "Current Term", "Next Term"));
    EXPECT_EQ(textOf(window, "cboCalendar(2)"), "Current Term");
    EXPECT_EQ(textOf(window, "dtCalStartDate(0)"), "1/11/2025");
    EXPECT_EQ(textOf(window, "lblSunHours(0)"), "Unavailable");
    EXPECT_EQ(textOf(window, "lblSatHours(0)"), "10:00 AM to 04:00 PM");
    EXPECT_THAT(exceptions.texts(),
                ElementsAre("3/24/2025:  Unavailable", "3/25/2025:  10:00 AM to 02:00 PM"));

    choose(terms, "Next Term");
    EXPECT_EQ(textOf(window, "dtCalStartDate(0)"), "5/12/2025");
    EXPECT_EQ(exceptions.count(), 0);

    wire.forgetRequests();
    EXPECT_EQ(&open(), &window);
    EXPECT_TRUE(wire.requests().empty());
    click(window, "cmdClose");
    EXPECT_EQ(textOf(open(), "cboCalendar(0)"), "Current Term");
}

TEST_F(Calendars, ReportEachFailureAndGoOn) {
    wire.answerOnce("GDELCA", Reply(Status::OperationFailed));
    wire.answerOnce("GCDTL", Reply(Status::Ok, {{"MCID", 1}, {"MOP", true}, {"MHBE", ""}, {"MHEE", 1330}}));
    wire.answerOnce("GCALEX", Reply(Status::OperationFailed));
    wire.answerOnce("GCDTL", Reply(Status::NothingFound));
    expectSystemError();
    expectMessage("Could not retrieve calendars.");
    expectSystemError();
    expectMessage("Calendar not found!");

    frmSched& window = open();
    EXPECT_EQ(textOf(window, "lblMonHours(0)"), "Not Available");
    EXPECT_EQ(textOf(window, "lblMonHours(1)"), " to 01:30 PM");
    EXPECT_EQ(textOf(window, "lblMonHours(2)"), "Not Available");
}
