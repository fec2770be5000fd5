#include "core/Preferences.h"

#include "clientlib/BibSearch.h"
#include "core/DaemonTimer.h"
#include "core/DayViewColumns.h"
#include "core/TimeSlots.h"
#include "platform/Appearance.h"
#include "support/media/MediaTest.h"

namespace {

using testing::ElementsAre;

using Preferences = MediaTest;

QList<DayColumnId> idsOf(const QList<DayViewColumn>& columns) {
    QList<DayColumnId> ids;
    for (const DayViewColumn& column : columns)
        ids << column.Id;
    return ids;
}

TEST_F(Preferences, WhatIsStoredIsReadBackInItsStoredForm) {
    {
        PreferenceWriter writer;
        writer.store(gPrefToolTips, false);
        writer.store(gPrefBarcodes, false);
        writer.store(gPrefNewBooking, NewBookingStyle::Wizard);
        writer.store(gBackColors[ColorSuppressed], 0x0000FF);
        writer.store(gSoundFiles[SoundConflict], "bell.wav");
    }
    storePreference("RetainSearch", "True");
    storePreference("PickupHours", "2.5");
    EXPECT_TRUE(gPrefToolTips);
    ApplyPreferences();

    EXPECT_EQ(preferenceSettings().text("ToolTips"), "0");
    EXPECT_EQ(preferenceSettings().text("Barcodes"), "False");
    EXPECT_EQ(preferenceSettings().text("Sound4"), "bell.wav");
    EXPECT_FALSE(gPrefToolTips);
    EXPECT_FALSE(gPrefBarcodes);
    EXPECT_EQ(gPrefNewBooking, NewBookingStyle::Wizard);
    EXPECT_EQ(gPrefPickUpHours, "2.5");
    EXPECT_TRUE(gBibSearch.RetainLastSearch);
    EXPECT_EQ(gBibSearch.SuppressedBackColor, QColor(Qt::red));
}

TEST_F(Preferences, ValuesThatAreNotOfTheirKindGiveTheDefault) {
    for (const char* rubbish : {"", "x", "1|2", "99999999999", "nan"}) {
        SCOPED_TRACE(rubbish);
        for (const char* name :
             {"View", "Interval", "Start", "End", "Position", "Color0B", "Title", "ChargeSearch"})
            storePreference(name, rubbish);
        ApplyPreferences();
        EXPECT_EQ(gPrefView, ViewRooms);
        EXPECT_EQ(gIntervalCount, 96);
        EXPECT_EQ(gPrefListBarPosition, ListBarPosition::Left);
        EXPECT_EQ(backColor(ColorCanceled), QColor(Qt::yellow));
        EXPECT_EQ(gShownColumns.value(DayTitle - 1).Width, 3000);
    }
    setPreference("Interval", "6");
    EXPECT_EQ(gIntervalsPerHour, 6);
    setPreference("RoomHours", "soon");
    EXPECT_EQ(gPrefRoomHours, "1");
}

TEST_F(Preferences, TheDayIsCutIntoSlots) {
    struct Case {
        const char *start, *end, *interval;
        int count;
        const char *second, *last;
    };
    for (const Case& each : {Case{"6", "10", "1", 96, "6:10 AM", "10:00 PM"},
                             {"6", "10", "5", 16, "7:00 AM", "10:00 PM"},
                             {"9", "12", "0", 36, "9:05 AM", "12:00 PM"},
                             {"12", "1", "4", 2, "12:30 PM", "1:00 PM"},
                             {"12", "12", "5", 16, "7:00 AM", "10:00 PM"},
                             {"20", "3", "5", 16, "7:00 AM", "10:00 PM"}}) {
        storePreference("Start", each.start);
        storePreference("End", each.end);
        setPreference("Interval", each.interval);
        ASSERT_EQ(gIntervalLabels.size(), each.count + 1) << each.start << " to " << each.end;
        EXPECT_EQ(gIntervalLabels[1], each.second);
        EXPECT_EQ(gIntervalLabels.last(), each.last);
    }
    EXPECT_EQ(gTimeSlots.boundaryAt({7, 59}), 1);
    EXPECT_EQ(gTimeSlots.boundaryAt({2, 0}), 0);
    EXPECT_EQ(gTimeSlots.boundaryAt({23, 30}), 16);
}

TEST_F(Preferences, DayViewColumnsKeepOrderAndWidthUnlessThePositionsAreBroken) {
    setPreference("Requester", "4|1|4|1234");
    storeDayViewColumns({DayTitle, DayStartTime});
    ApplyPreferences();
    EXPECT_THAT(idsOf(gShownColumns), ElementsAre(DayTitle, DayStartTime));
    EXPECT_EQ(gHiddenColumns.size(), 8);
    EXPECT_EQ(preferenceSettings().text("Requester"), "4|0|0|1234");

    setPreference("Title", "6|1|7|3000");
    EXPECT_EQ(gShownColumns.size(), 10);
    EXPECT_EQ(gDayViewColumns[DayRequester - 1].Width, 2200);
}

TEST_F(Preferences, AListBarColourOfZeroKeepsThePresentOne) {
    ApplyPreferences();
    // Black is 0 too: the bar's own black captions stay black on a green that would choose white.
    ASSERT_EQ(foreColor(ColorListBar), QColor(Qt::black));
    setPreference("Color5B", QString::number(fromColor(Qt::green)));
    EXPECT_EQ(foreColor(ColorListBar), QColor(Qt::black));

    setPreference("Color5B", "255");
    setPreference("Color5B", "0");
    EXPECT_EQ(backColor(ColorListBar), QColor(Qt::red));
    setPreference("Color5F", QString::number(fromColor(Qt::yellow)));
    setPreference("Color5F", "0");
    EXPECT_EQ(foreColor(ColorListBar), QColor(Qt::yellow));
}

TEST_F(Preferences, TheMonitorTimerFollowsTheInterval) {
    for (const auto& [text, minutes] :
         {std::pair{"15", 15}, {"2.5", 2}, {"3.5x", 4}, {"x", 0}, {"-4", 0}, {"50000", 50000}})
        EXPECT_EQ(MinutesToMs(text), minutes * 60'000LL) << text;

    gMode = ModeDaemon;
    setPreference("DaemonInterval", "0");
    EXPECT_FALSE(frame.timerEnabled);
    EXPECT_FALSE(isDaemonRefreshDue());

    setPreference("DaemonInterval", "50000");
    EXPECT_TRUE(frame.timerEnabled);
    EXPECT_FALSE(isDaemonRefreshDue());
}

} // namespace
