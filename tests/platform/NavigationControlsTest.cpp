#include "platform/Calendar.h"
#include "platform/ListBar.h"
#include "platform/TimeLine.h"
#include "support/Testing.h"

#include <QListWidget>
#include <QTest>

using testing::ElementsAre;

namespace {

TEST(ListBar, OpensGroupsAndRunsItemsByMouseAndKeyboard) {
    QStringList happened;
    const auto item = [&](const QString& text) {
        return ListBarItem{text, "folder", [&happened, text] { happened << text; }};
    };
    ListBar bar;
    bar.onGroupChange([&] { happened << bar.currentGroup(); });
    bar.setGroups({{"Inventory", {item("Rooms")}},
                   {"Bookings", {}},
                   {"Schedule", {item("Charge"), item("Discharge")}}});
    showWindow(bar);
    EXPECT_EQ(bar.groups().size(), 2);

    auto& items = *bar.findChild<QListWidget*>();
    QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualItemRect(items.item(0)).center());
    click(bar, "Schedule");
    focus(items);
    press(items, Qt::Key_End);
    press(items, Qt::Key_Return);
    bar.removeGroup("Inventory");
    EXPECT_EQ(bar.currentGroup(), "Schedule");
    bar.removeGroup("Schedule");
    bar.clickItem("Charge");
    EXPECT_THAT(happened, ElementsAre("Rooms", "Schedule", "Discharge"));
}

TEST(Calendar, TurnsItsPageOnlyWhenTheDayLeavesIt) {
    MonthCalendar month;
    month.setDate({2028, 1, 30});
    QList<QDate> lastDays;
    month.onPageChange([&] { lastDays << month.lastDay(); });
    showWindow(month);
    press(month, Qt::Key_Right);
    press(month, Qt::Key_PageDown);
    press(month, Qt::Key_Right);
    click(month, "cmdPreviousPage");
    EXPECT_THAT(lastDays, ElementsAre(QDate(2028, 2, 29), QDate(2028, 3, 31), QDate(2028, 2, 29)));
}

TEST(Calendar, EveryDayOfAYearCanBeOpenedAndStandsUnderItsWeekday) {
    YearCalendar year;
    year.setDate({2028, 6, 15});
    showWindow(year);
    QDate opened;
    year.onActivate([&](QDate date) { opened = date; });
    for (QDate date(2028, 1, 1); date.year() == 2028; date = date.addDays(1)) {
        QTest::mouseDClick(&year, Qt::LeftButton, {}, year.dayRect(date).center());
        ASSERT_EQ(opened, date);
        if (date.day() > 1) {
            const bool startsWeek = year.dayRect(date).top() > year.dayRect(date.addDays(-1)).top();
            ASSERT_EQ(startsWeek, date.dayOfWeek() == Qt::Sunday);
        }
    }
}

TEST(TimeLine, ReportsTheOperatorsStretchStartFirstAndWithinTheDay) {
    using Stretch = std::pair<int, int>;
    TimeLine line;
    line.setScale({.firstHour = 6, .slotsPerHour = 6, .slotCount = 96});
    QList<Stretch> reported;
    line.onSelect([&](int start, int end) { reported << Stretch(start, end); });
    showWindow(line);
    line.setSelection(18, 27);

    QTest::mouseClick(&line, Qt::LeftButton, {}, line.slotRect(0).center());
    QTest::mousePress(&line, Qt::LeftButton, {}, line.slotRect(20).center());
    QTest::mouseMove(&line, line.slotRect(18).center());
    QTest::mouseRelease(&line, Qt::LeftButton, {}, line.slotRect(18).center());
    press(line, Qt::Key_Right, Qt::ShiftModifier);
    press(line, Qt::Key_End);
    press(line, Qt::Key_Right);
    press(line, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_THAT(reported, ElementsAre(Stretch(0, 1), Stretch(20, 21), Stretch(18, 21), Stretch(18, 22),
                                      Stretch(92, 96), Stretch(92, 93)));
}

} // namespace
