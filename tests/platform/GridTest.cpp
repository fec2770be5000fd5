#include "platform/Grid.h"

#include "support/Testing.h"
#include "support/Views.h"

#include <QTest>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum BookingColumn { Id, Requester, EndTime24, EndDate, EndTime };

class GridTest : public testing::Test {
protected:
    GridTest() {
        grid.setColumns({{"ID", kHiddenColumn},
                         {"Requester", 1500},
                         {"End Time24", kHiddenColumn},
                         {"End Date"},
                         {"End Time"}});
        grid.addRow({"1", "Okafor", "09:00", "10/2/2027", "09:00 AM"}, 101);
        grid.addRow({"2", "Lindqvist", "13:00", "9/30/2027", "01:00 PM"}, 102);
        grid.addRow({"3", "Abara", "11:00", "9/30/2027", "11:00 AM"}, 103);
        grid.onRowChange([this] { currentIds << grid.currentId(); });
        grid.resize(500, 200);
        showWindow(grid);
    }

    QList<int> currentIds;
    Grid grid;
};

TEST_F(GridTest, NothingIsCurrentUntilTheOperatorOrCodeChoosesARow) {
    focus(grid);
    EXPECT_FALSE(grid.hasCurrentRow());
    EXPECT_EQ(grid.currentText(Requester), "");

    press(grid, Qt::Key_Down);
    clickRow(grid, 3);
    clickRow(grid, 3, Qt::ControlModifier);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(3));
    grid.setCurrentRow(2);
    grid.setCurrentRow(2);
    grid.setCurrentRow(grid.findRowWithData(999));
    EXPECT_THAT(currentIds, ElementsAre(101, 103, 102, 0));
    EXPECT_THAT(grid.selectedRows(), IsEmpty());
}

TEST_F(GridTest, RemovingTheCurrentRowTellsOfTheRowThatTakesItsPlace) {
    grid.setCurrentRow(2);
    grid.removeRow(2);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(2));
    grid.removeRow(2);
    grid.removeRow(0);
    grid.clearRows();
    EXPECT_THAT(currentIds, ElementsAre(102, 103, 101, 0));
}

TEST_F(GridTest, ColumnsKeepTheirNumbersWhenASortMovesThem) {
    grid.setCurrentRow(1);
    grid.setRowColors(1, Qt::red, Qt::white);
    grid.onPopup([&] { grid.moveColumn(grid.popupColumn(), 1); });
    rightClickCell(grid, 0, EndTime);
    grid.moveColumn(EndTime24, 1);
    rightClickCell(grid, 1, EndDate);
    grid.sort(grid.columnsFrom(1, 2));

    EXPECT_THAT(grid.columnsFrom(0), ElementsAre(Id, EndDate, EndTime24, EndTime, Requester));
    EXPECT_THAT(columnTexts(grid, Requester), ElementsAre("Abara", "Lindqvist", "Okafor"));
    EXPECT_EQ(grid.currentId(), 101);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(3));
    EXPECT_EQ(grid.backColor(3), QColor(Qt::red));
    EXPECT_THAT(grid.table().headings, ElementsAre("End Date", "End Time", "Requester"));
    EXPECT_THAT(grid.table().rows[0], ElementsAre("9/30/2027", "11:00 AM", "Abara"));
    EXPECT_EQ(grid.table().twips.last(), 1500) << "reaching the edge on screen does not widen the print";

    grid.setColumns({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    EXPECT_THAT(grid.shownColumns(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_FALSE(grid.isColumnHidden(0));
}

TEST_F(GridTest, FittingWidensShownColumnsAndRevealsNoHiddenOne) {
    const QString name = "Featherstonehaugh-Cholmondeley, Wilhelmina";
    grid.setText(1, Requester, name);
    grid.fitColumns();
    EXPECT_GT(grid.cellRect(1, Requester).width(), grid.fontMetrics().horizontalAdvance(name));
    EXPECT_EQ(grid.cellRect(1, EndTime24).width(), 0);
    EXPECT_EQ(grid.cellRect(1, EndTime).right(), grid.viewport()->rect().right());
}

TEST_F(GridTest, EnterAndADoubleClickActOnDataRowsOnly) {
    QList<int> opened;
    grid.onActivate([&](int row) { opened << grid.number(row); });
    press(grid, Qt::Key_Return);
    doubleClickRow(grid, 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->rect().bottomLeft());
    press(grid, Qt::Key_Down);
    press(grid, Qt::Key_Enter);
    QTest::simulateEvent(&grid, true, Qt::Key_Enter, {}, {}, /*repeat=*/true);
    EXPECT_THAT(opened, ElementsAre(2, 3));
}

TEST_F(GridTest, AHandlerSeesTheWholeSelectionOfSeveralRows) {
    grid.setMultiSelect(true);
    QList<int> seen;
    grid.onRowChange([&] { seen = grid.selectedRows(); });
    clickRow(grid, 3);
    clickRow(grid, 1, Qt::ControlModifier);
    EXPECT_THAT(seen, ElementsAre(1, 3));

    grid.moveRow(3, 2);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(1, 2));
    grid.removeRows(grid.selectedRows());
    EXPECT_THAT(columnTexts(grid, Requester), ElementsAre("Lindqvist"));
}

TEST_F(GridTest, OnlyTheColumnsOwnGestureAsksForACheckAndThenOnce) {
    const std::pair<CheckBy, QList<int>> cases[] = {
        {CheckBy::Click, {1, 2, 4, 5}},
        {CheckBy::AnyButton, {1, 2, 3, 4, 5}},
        {CheckBy::DoubleClick, {4, 5}},
    };
    for (const auto& [gesture, checked] : cases) {
        grid.setColumns({{.heading = "Calendar", .check = gesture}});
        for (const char* name : {"Autumn", "Spring", "Summer", "Winter", "Lent"})
            grid.addRow({name});
        grid.onCheckRequest = {};
        grid.onCheckRequest(&grid, &Grid::toggleCheck);

        const auto onBox = [&](int row) { return grid.cellRect(row, 0).topLeft() + QPoint(10, 10); };
        const auto onName = [&](int row) { return grid.cellRect(row, 0).center(); };
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, onBox(1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, onName(2));
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, onName(3));
        EXPECT_EQ(grid.currentRow(), 3);
        doubleClickRow(grid, 4);
        press(grid, Qt::Key_Down);
        press(grid, Qt::Key_Space);
        EXPECT_EQ(grid.checkedRows(), checked) << int(gesture);
    }
}

TEST_F(GridTest, AMergedCellShowsItsTextOnceAndKeepsItInEveryRow) {
    const auto isBlank = [&](int row) {
        const QImage cell =
            grid.viewport()->grab(grid.cellRect(row, EndDate).adjusted(0, 0, -1, -1)).toImage();
        QImage blank = cell;
        blank.fill(cell.pixelColor(0, 0));
        return cell == blank;
    };
    EXPECT_FALSE(isBlank(3));
    grid.setMergeCells(true);
    EXPECT_FALSE(isBlank(2));
    EXPECT_TRUE(isBlank(3));
    EXPECT_EQ(grid.text(3, EndDate), "9/30/2027");
}

TEST_F(GridTest, ARowMadeCurrentRightAfterAFillIsInView) {
    for (int row = 0; row < 200; ++row)
        grid.addRow({"9", "Someone"});
    grid.setCurrentRow(150);
    runPending();
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect(150, Requester)));
    grid.setTopRow(40);
    EXPECT_EQ(grid.topRow(), 40);
}

TEST_F(GridTest, ASortMayLeaveTheFirstRowsAlone) {
    grid.sort({Requester}, Qt::AscendingOrder, Compare::IgnoringCase, 2);
    EXPECT_THAT(columnTexts(grid, Requester), ElementsAre("Okafor", "Abara", "Lindqvist"));
}

TEST(TextOrder, SortsByWhatTheTextsStandFor) {
    const QList<std::pair<Compare, QStringList>> ascending{
        {Compare::ByValue, {"", "-3", "9", "10", "10.5", "apple", "Banana", "nan"}},
        {Compare::ByValue,
         {"12/31/2026", "2/1/2027", "2027-02-01 08:00:00", "2/1/2027 1:00 PM", "10/1/2027"}},
        {Compare::ByValue, {"12:05 AM", "9:00 AM", "12:00 PM", "01:30 pm", "14:00", "22:00 PM"}},
        {Compare::AsText, {"10", "9", "Banana", "apple"}},
        {Compare::IgnoringCase, {"10", "9", "apple", "Banana"}},
        // Letters beyond ASCII stand where a reader looks for them.
        {Compare::ByValue, {"Nguyễn, Linh", "O'Connor", "Okafor", "Özdemir", "Young", "Παπαδάκη"}},
        {Compare::IgnoringCase, {"éclair", "Eriksen", "zebra", "Zoë"}},
    };
    for (const auto& [compare, expected] : ascending) {
        const QStringList reversed(expected.rbegin(), expected.rend());
        QStringList sorted;
        for (const int index : sortedOrder({reversed}, Qt::AscendingOrder, compare))
            sorted << reversed[index];
        EXPECT_EQ(sorted, expected);
    }
    EXPECT_THAT(
        sortedOrder({{"a", "b", "b", "b"}, {"1", "1", "2", "1"}}, Qt::DescendingOrder, Compare::ByValue),
        ElementsAre(2, 1, 3, 0));
}

} // namespace
