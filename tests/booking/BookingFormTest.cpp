#include "booking/Booking.h"
#include "booking/BookingTimes.h"
#include "booking/Pickers.h"
#include "support/media/EngineTest.h"

using testing::ElementsAre;

namespace {

using BookingForms = EngineTest;

TEST_F(BookingForms, ThePreferencesDecideHowTimesAreEntered) {
    const auto entry = [](BareBookingForm& window) {
        ScheduleControls& schedule = window.schedule();
        const auto shows = [&](const char* name) {
            const auto* part = schedule.txtFinishTime.findChild<QWidget*>(name);
            return part && part->isVisibleTo(&window);
        };
        QStringList ways{schedule.txtNeedTime.isReadOnly() ? "" : "typed", shows("spinUp") ? "spin" : "",
                         shows("fieldButton") ? "picker" : "", schedule.schTimeLine.isHidden() ? "" : "line"};
        ways.removeAll("");
        return ways.join(" ");
    };
    const struct {
        const char *useIntervals, *scheduleBar, *interval, *atLoad, *inList, *afterList;
    } cases[] = {
        {"False", "1", "4", "typed", "typed", "typed"},
        {"True", "1", "4", "line", "spin picker", "line"},
        {"True", "0", "4", "spin picker", "spin picker", "spin picker"},
        {"True", "1", "0", "spin", "spin picker", "line"},
    };
    for (const auto& each : cases) {
        storePreference("UseIntervals", each.useIntervals);
        storePreference("ScheduleBar", each.scheduleBar);
        setPreference("Interval", each.interval);
        BareBookingForm window;
        EXPECT_EQ(entry(window), each.atLoad);
        ToggleMultipleBookings(window);
        EXPECT_EQ(entry(window), each.inList);
        ToggleMultipleBookings(window);
        EXPECT_EQ(entry(window), each.afterList);
    }
}

TEST_F(BookingForms, ATimeThatCannotBeTypedStillSpins) {
    ToggleMultipleBookings(form);
    int steps = 0;
    TimeEdit& time = form.schedule().txtNeedTime;
    time.onSpin([&](int direction) { steps += direction; });
    find<QAbstractButton>(time, "spinUp").click();
    EXPECT_EQ(steps, 1);
}

TEST_F(BookingForms, TheListOfRangesCountsOnlyWhileItIsShownAndHasRows) {
    const Message single{{"STIME", "2025-03-13 09:00:00"}, {"ETIME", "2025-03-13 11:00:00"}};
    const auto written = [&](Weekdays days) { return fieldsOf([&] { WriteBookingTimeTags(form, days); }); };
    ToggleMultipleBookings(form);
    EXPECT_EQ(written(Weekdays::Without), single);

    addRange(testTime(3, 14), testTime(4, 9, 30));
    EXPECT_EQ(
        written(Weekdays::With),
        (Message{
            {"STIME", "2025-03-15 14:00:00"}, {"SDOW", 7}, {"ETIME", "2025-03-16 09:30:00"}, {"EDOW", 1}}));
    ToggleMultipleBookings(form);
    EXPECT_EQ(written(Weekdays::Without), single);
}

TEST_F(BookingForms, NothingIsValidatedForTimesThatMakeNoSense) {
    wire.forgetRequests();
    setTimes(testTime(1, 12), testTime(1, 11));
    expectMessage("Booking start date/time is later than booking end date/time!");
    addItem("31001");
    form.schedule().fpdFinishDate.setText("3/");
    expectMessage("Date Finished is invalid!");
    addPiece("PROJ-01");
    EXPECT_THAT(wire.codes(), ElementsAre("GETIBYB"));
}

TEST_F(BookingForms, TheTimePickerChangesTimesAndSlotsUnlessCancelled) {
    ScheduleControls& schedule = form.schedule();
    int start = 3;
    int end = 5;
    const auto pick = [&](const std::optional<SlotChoice>& answer) {
        gPickers.times = [=](const TimeSlots&, const SlotChoice&) { return answer; };
        ShowTimeLine(schedule.txtNeedTime, schedule.txtFinishTime, start, end, schedule.timeSlots);
        return QString("%1-%2 %3-%4")
            .arg(schedule.txtNeedTime.text(), schedule.txtFinishTime.text())
            .arg(start)
            .arg(end);
    };
    EXPECT_EQ(pick({}), "9:00 AM-11:00 AM 3-5");
    EXPECT_EQ(pick(SlotChoice{"13:00 PM", "14:00 PM", 7, 8}), "13:00 PM-14:00 PM 7-8");
}

TEST_F(BookingForms, ASummaryKeepsEveryEntryInOrderAndFetchesItOnce) {
    const int id = library.booking({.titles = {"Metropolis", "Nosferatu"},
                                    .equipment = {"PRESKIT-01"},
                                    .equipmentTypes = {"PROJ", "PROJ"}});
    Booking booking = Booking::LoadFromResponse(
        {{"BOOKID", id}, {"BKRES", 4}, {"STIME", "2025-03-12 10:00:00"}, {"ETIME", "2025-03-12 13:30:00"}});
    EXPECT_EQ(booking.Status, "Cancelled");
    EXPECT_THAT(booking.EndText().toStdString(), testing::MatchesRegex("3/12/2025 0?1:30 PM"));

    wire.forgetRequests();
    wire.answerOnce("GETSITM", Status::DatabaseError);
    EXPECT_TRUE(booking.LoadItems());
    EXPECT_FALSE(booking.LoadItems());
    EXPECT_THAT(wire.codes(), ElementsAre("GETSITM", "GETSEQ", "GETSITM"));

    QStringList descriptions;
    for (const BookingItem& item : booking.MediaItems + booking.EquipmentItems)
        descriptions << item.Description;
    EXPECT_THAT(descriptions,
                ElementsAre("Metropolis -- DVD", "Nosferatu -- DVD", "PRESKIT-01 -- Presentation Kit",
                            "Data Projector", "Data Projector"));
    EXPECT_EQ(booking.EquipmentItems[0].Id, -library.equipment("PRESKIT-01"));
    EXPECT_EQ(booking.MediaItems[0].DueReturnText(), "Due Date: 2025-03-12 12:00:00     Return Date:");
}

} // namespace
