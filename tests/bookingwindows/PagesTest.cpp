#include "WindowTest.h"
#include "booking/EquipmentTrees.h"
#include "bookingwindows/frmTimeLine.h"

#include <QToolButton>

namespace {

using BookingPages = WindowTest;

TEST(SlotRange, SpinningNeverLeavesTheDayNorMakesAOneDayBookingEmpty) {
    constexpr int kCount = 96;
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the fields read in the order of the story.
    struct Case {
        bool isStart;
        SlotRange from;
        int direction;
        bool isOneDay;
        SlotRange to;
    };
    const Case cases[] = {
        {true, {18, 19}, +1, true, {19, 20}},   {false, {18, 19}, -1, true, {17, 18}},
        {true, {0, 1}, -1, true, {0, 1}},       {false, {0, 1}, -1, true, {0, 1}},
        {true, {95, 96}, +1, true, {95, 96}},   {false, {95, 96}, +1, true, {95, 96}},
        {true, {96, 10}, +1, true, {95, 96}},   {true, {18, 19}, +1, false, {19, 19}},
        {false, {18, 19}, -1, false, {18, 18}},
    };
    for (const Case& each : cases) {
        const auto spin = each.isStart ? &SlotRange::spinStart : &SlotRange::spinEnd;
        EXPECT_EQ((each.from.*spin)(each.direction, kCount, each.isOneDay), each.to) << &each - cases;
    }
}

TEST_F(BookingPages, AWindowKeepsItsSlotsWhenTheOptionsChangeThem) {
    setPreference("ScheduleBar", "False");
    SchedulePage& page = open().schedulePage;
    setPreference("Interval", "5");
    press(page.txtNeedTime, Qt::Key_Up);
    EXPECT_EQ(page.txtFinishTime.text(), "6:20 AM");

    for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Return}) {
        expectDialog<frmTimeLine>([&](frmTimeLine& picker) {
            press(picker, Qt::Key_Right);
            press(picker, answer);
        });
        press(page.txtFinishTime, Qt::Key_F4);
    }
    EXPECT_EQ(page.txtNeedTime.text() + " " + page.txtFinishTime.text(), "6:20 AM 6:30 AM");
}

TEST_F(BookingPages, AfternoonSlotsReadOnATwelveHourClock) {
    setPreference("ScheduleBar", "False");
    setPreference("Interval", "5");
    SchedulePage& page = open().schedulePage;
    for (int hour = 0; hour < 7; ++hour) {
        press(page.txtFinishTime, Qt::Key_Up);
        press(page.txtNeedTime, Qt::Key_Up);
    }
    EXPECT_EQ(page.txtNeedTime.text() + " - " + page.txtFinishTime.text(), "1:00 PM - 2:00 PM");
}

TEST_F(BookingPages, DatesStayValidInOrderAndWithinTheRequestersTerm) {
    library.db().run("UPDATE patron SET expires_on = '2025-04-01' WHERE last_name = 'Abbott'");
    frmBooking& window = open();
    SchedulePage& page = window.schedulePage;
    type(page.fpdNeedDate, "5/1/2025");
    EXPECT_EQ(page.fpdFinishDate.text(), "3/12/2025");
    scan(window.requesterPage.txtRequester, "21001");
    EXPECT_EQ(page.fpdFinishDate.text(), "5/1/2025");

    expectMessage("Booking date cannot be past requester's expiration date of 4/1/2025.");
    type(page.fpdFinishDate, "4/2/2025");
    press(window, Qt::Key_Tab);
    EXPECT_EQ(page.fpdNeedDate.text() + " " + page.fpdFinishDate.text(), "4/1/2025 4/1/2025");

    type(page.fpdNeedDate, "4/");
    expectMessage("Please enter a valid date for Date Needed.");
    click(*window.menus.mnuViewTab[frmBooking::TabMedia]);
    runPending();
    EXPECT_EQ(window.tabBooking.index(), frmBooking::TabSchedule);
    EXPECT_EQ(window.focusWidget(), &page.fpdNeedDate);
}

TEST_F(BookingPages, OnlyRowsBeyondTheFirstCountAgainstTheMaximum) {
    frmBooking& window = open();
    scan(window, "21001");
    window.state.MaxBookings = window.state.BookingCount + 1;
    SchedulePage& page = window.schedulePage;
    click(page.cmdMultipleBookings);
    EXPECT_FALSE(page.cmdEditDate.isEnabled());
    page.faDatesTimes.onDoubleClick.raise(0);
    EXPECT_TRUE(page.fpdNeedDate.hasDate());
    click(page.cmdAddDate);
    click(page.cmdDeleteDate);
    EXPECT_FALSE(page.cmdDeleteDate.isEnabled());
    click(page.cmdAddDate);
    click(page.cmdAddDate);
    EXPECT_FALSE(page.cmdMultipleBookings.isVisible());

    doubleClickRow(page.faDatesTimes, 1);
    type(page.fpdNeedDate, "3/20/2025");
    click(page.cmdAddDate);
    expectMessage(containing("maximum allowed number of bookings"), Answer::No);
    click(page.cmdAddDate);
    EXPECT_EQ(columnTexts(page.faDatesTimes, ColumnNeedDate), (QStringList{"3/20/2025", "3/12/2025"}));
}

TEST_F(BookingPages, APatronIsLookedUpOnceAndF4ThenShowsTheCounters) {
    frmBooking& window = open();
    RequesterPage& page = window.requesterPage;
    type(page.txtRequester, "21001");
    press(window, Qt::Key_F4);
    press(window, Qt::Key_Tab);
    press(page.txtRequester, Qt::Key_Return);
    press(page.txtRequester, Qt::Key_F4);
    EXPECT_EQ(wire.count("FIND"), 1);
    EXPECT_EQ(calls.patronCounters, QList<int>{library.patron("Abbott")});
    EXPECT_EQ(find<QToolButton>(page.txtRequester, "fieldButton").accessibleName(), "Patron counters (F4)");

    // Ctrl+S leaves the focus where it is, and must not save without the patron that was typed.
    type(page.txtOnBehalfOf, "99999");
    expectMessage("No patrons have the entered barcode!");
    click(window.menus.mnuFileSave);
    EXPECT_FALSE(window.menus.mnuViewPickupNotes.isEnabled());
    click(window.menus.mnuViewRequesterNotes);
    EXPECT_EQ(calls.patronNotes.size(), 1);
}

TEST_F(BookingPages, PatronNotesTakeTheRightToViewPatrons) {
    const int id = tomorrows({.items = {"31001"}, .pickupPatron = "Chen"});
    for (const bool mayView : {true, false}) {
        SCOPED_TRACE(mayView ? "with the right" : "without it");
        if (mayView)
            grantOnly({"BKV", "BKUPD", "PAV"});
        else
            grantOnly({"BKV", "BKUPD"});
        frmBooking& window = open(id);
        EXPECT_EQ(window.menus.mnuViewRequesterNotes.isEnabled(), mayView);
        EXPECT_EQ(window.menus.mnuViewPickupNotes.isEnabled(), mayView);
        window.unload();
    }
}

TEST_F(BookingPages, TabLeadsFromTheTimesToTheCalendars) {
    frmBooking& window = open();
    window.schedulePage.fpdNeedDate.setFocus();
    QStringList stops;
    for (int step = 0; step < 6; ++step) {
        press(window, Qt::Key_Tab);
        stops << window.focusWidget()->objectName();
    }
    EXPECT_EQ(stops.join(' '),
              "txtNeedTime fpdFinishDate txtFinishTime schTimeLine cmdMultipleBookings cmdSchedTimes");
}

TEST_F(BookingPages, ARoomBringsItsNoteAndEquipmentButOpensOnlyWithARight) {
    const int id = tomorrows({.room = "M121"});
    // Without a right to rooms neither F4 nor the view button opens the room; with one, both do.
    for (const bool mayView : {true, false}) {
        SCOPED_TRACE(mayView ? "with the right" : "without it");
        calls.opened.clear();
        if (mayView)
            grantOnly({"BKV", "BKUPD", "RMV"});
        else
            grantOnly({"BKV", "BKUPD"});
        frmBooking& window = open(id);
        const RoomGroup& room = window.roomPage.group(RoomOption::LibraryScheduled);
        choose(window.tabBooking, "Room");
        press(room.txtRoom, Qt::Key_F4);
        QList<std::pair<RecordKind, int>> opened;
        for (const Opening& opening : calls.opened)
            opened.append({opening.kind, opening.id});
        QList<std::pair<RecordKind, int>> expected;
        if (mayView)
            expected.append({KindRoom, library.room("M121")});
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(find<Button>(window, "cmdRoomView(1)").isEnabled(), mayView);
        if (mayView)
            window.unload();
    }
    frmBooking& window = open(id);
    const RoomGroup& room = window.roomPage.group(RoomOption::LibraryScheduled);

    chooseRoom(room.cboRooms, "M101");
    EXPECT_THAT(nodeTexts(window.equipmentPage.tvwOtherEquipment), testing::Contains("50307"));
    expectDialog("frmPopupNote", [](QWidget& note) { click(note, "cmdOK"); });
    chooseRoom(room.cboRooms, "M121");
    click(window.roomPage.optPickUp);
    EXPECT_FALSE(window.equipmentPage.hasNodes());
}

TEST_F(BookingPages, ARoomChosenBeforeTheRequesterStays) {
    frmBooking& window = open();
    choose(window.tabBooking, "Room");
    chooseRoom(window.roomPage.cboDeliveryRoom, "H110");
    click(*window.menus.mnuViewTab[frmBooking::TabSchedule]);
    scan(window, "21001");
    EXPECT_EQ(window.state.RoomId, library.room("H110"));
}

TEST_F(BookingPages, TheLastItemOfAMediaTypeTakesItsPlayerAlong) {
    frmBooking& window = open(tomorrows({.items = {"31001", "31002"}, .players = {"DVDP"}}));
    choose(window.tabBooking, "Media");
    click(window.mediaPage.cmdRemoveMedia);
    EXPECT_EQ(window.state.EquipmentCount, 1);
    click(window.mediaPage.cmdRemoveMedia);
    EXPECT_EQ(window.state.EquipmentCount, 0);
    EXPECT_FALSE(window.mediaPage.cmdMARC.isEnabled());

    wire.answerOnce("ITMEQS", {});
    scanItem(window, "31001");
    click(window.mediaPage.cmdRemoveMedia);
    EXPECT_TRUE(window.mediaPage.faMedia.isEmpty());
}

} // namespace
