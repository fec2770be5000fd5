#include "core/GridSorting.h"
#include "core/InventoryDelete.h"
#include "core/InventoryView.h"
#include "core/StatusColors.h"
#include "platform/Grid.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "support/media/MediaTest.h"

#include <QFile>

namespace {

using testing::ElementsAre;

void fill(Grid& grid, const QStringList& headings, const QList<QStringList>& rows) {
    GridColumns columns;
    for (const QString& heading : headings)
        columns.append({heading});
    grid.setColumns(columns);
    for (const QStringList& row : rows)
        grid.addRow(row);
}

QString order(const Grid& grid) {
    QString ids;
    for (const int row : grid.rows())
        ids += grid.text(row);
    return ids;
}

struct EquipmentList : InventoryView {
    EquipmentList() { Column{"Equipment:", fa}.attachTo(this); }
    Grid* currentGrid() const override { return &fa; }
    void BuildMainTree() override {}
    void selectType(const QString& name) override { selected = name; }
    void listType(const RecordType& type) override {
        FillInventoryGrid(fa, ListEquipment, QString::number(type.id));
    }
    void clearHighlight() override {}

    Grid& fa = control("fa");
    QString selected;
};

class Grids : public MediaTest {
protected:
    Grid grid;
};

TEST_F(Grids, AHeadingSortAlternatesAndCanBeRepeated) {
    fill(grid, {"ID", "Name", "Other"}, {{"1", "b", "x"}, {"2", "C", "x"}, {"3", "a", "x"}});
    EXPECT_EQ(GetLastSortColumn(grid), 0);
    GridSort(grid, 1);
    EXPECT_EQ(order(grid), "312");
    GridSort(grid, 1);
    EXPECT_EQ(order(grid), "213");

    grid.addRow({"4", "d", "x"});
    GridSort(grid, GetLastSortColumn(grid));
    EXPECT_EQ(order(grid), "4213");

    GridSort(grid, 1, 3);
    EXPECT_EQ(order(grid), "4213");
    QFile log(logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("GridSort - Column value out of range: iCol1 = 1, iCol2 = 3"));
}

TEST_F(Grids, DatesAndTimesSortByTheirTrueOrderAndMoveTogether) {
    struct Case {
        SortStyle style;
        const char* heading;
        const char* rows;
        QList<int> front;
        int currentRow;
    };
    for (const Case& each : {Case{SortStyle::Monitor, "Start Time", "321", {0, 3, 4, 5}, 0},
                             {SortStyle::SearchResults, "Start Date", "321", {0, 3, 4, 5}, 1},
                             {SortStyle::Bookings, "Start Date", "321", {0, 1, 3, 4}, 1},
                             {SortStyle::Bookings, "Start Time", "132", {0, 1, 4, 5}, 1},
                             {SortStyle::Delivery, "Start Date", "231", {0, 1, 3, 4}, 0},
                             {SortStyle::Monitor, "Title", "132", {0, 6, 2, 1}, 0},
                             {SortStyle::Inventory, "Status", "231", {0, 1, 2, 3}, 0}}) {
        SCOPED_TRACE(each.heading);
        fill(grid, {"ID", "Status", "Title", "Start Date", "Start Time24", "Start Time", "Normalized Title"},
             {{"1", "99", "The Ant", "1/5/2025", "08:00", "8:00 AM", "ant"},
              {"2", "0", "A Cat", "12/30/2024", "13:00", "1:00 PM", "cat"},
              {"3", "1", "Bee", "12/30/2024", "09:00", "9:00 AM", "bee"}});
        for (int repeat = 0; repeat < 2; ++repeat) {
            moveAndSort(grid, grid.columnHeaded(each.heading), Qt::AscendingOrder, each.style);
            EXPECT_EQ(order(grid), each.rows);
            EXPECT_EQ(grid.columnsFrom(0, 4), each.front);
            EXPECT_EQ(grid.currentRow(), each.currentRow);
        }
    }
    moveAndSort(grid, Grid::kNoColumn, Qt::DescendingOrder, SortStyle::Bookings);
    EXPECT_EQ(order(grid), "231");
}

TEST_F(Grids, BookingRowsTakeTheColoursOfTheirStatus) {
    fill(grid, {"ID", "Status"}, {{"1", "3"}, {"2", "4"}, {"3", "999"}, {"4", "0"}, {"5", "x"}});
    ColorRowsByStatus(grid);
    EXPECT_EQ(grid.backColor(1), QColor(Qt::yellow));
    EXPECT_EQ(grid.backColor(2), QColor(Qt::yellow));
    EXPECT_EQ(grid.backColor(3), QColor(255, 128, 0));
    EXPECT_FALSE(grid.backColor(4).isValid());
    EXPECT_FALSE(grid.backColor(5).isValid());
}

TEST_F(Grids, ASaveRefillsTheMainListAndADeleteRemovesItsOwnRow) {
    auto& list = show<EquipmentList>(ViewEquipment);
    const int piece = library.equipment("TRIPOD-02");
    const int type = library.db().one<int>("SELECT equipment_type_id FROM equipment WHERE id = ?", piece);
    RefreshMainList(KindEquipment, {type, "Tripod (tall)"});
    const int listed = list.fa.rowCount();
    ASSERT_GE(listed, 2);
    EXPECT_EQ(list.selected, "Tripod (tall)");
    EXPECT_EQ(frame.status(), progressText(listed, listed));
    EXPECT_EQ(list.fa.shownColumns().first(), 1);
    EXPECT_FALSE(list.fa.hasCurrentRow());

    const int other = library.equipment("TRIPOD-01");
    list.fa.setCurrentRow(list.fa.findRow(0, QString::number(other)));
    const QString question = "Are you sure you want to DELETE this record?";
    expectMessage(question, Answer::No);
    EXPECT_FALSE(DeleteInventoryRecord(KindEquipment, piece));
    wire.answerOnce("REMEQIP", Status::BookingsExist);
    expectMessage(question, Answer::Yes);
    expectMessage(containing("Bookings Exist!"));
    EXPECT_FALSE(DeleteInventoryRecord(KindEquipment, piece));
    EXPECT_EQ(list.fa.rowCount(), listed);

    wire.answerOnce("REMEQIP", {});
    expectMessage(question, Answer::Yes);
    EXPECT_TRUE(DeleteInventoryRecord(KindEquipment, piece));
    EXPECT_EQ(wire.last("REMEQIP").number("EID"), piece);
    EXPECT_FALSE(list.recordIds().contains(piece));
    EXPECT_TRUE(list.recordIds().contains(other));
}

TEST_F(Grids, ASaveKeepsTheColumnThatTheListWasSortedBy) {
    auto& list = show<EquipmentList>(ViewEquipment);
    const RecordType type{library.db().one<int>("SELECT equipment_type_id FROM equipment WHERE id = ?",
                                                library.equipment("PROJ-01"))};
    RefreshMainList(KindEquipment, type);
    const int room = list.fa.columnHeaded("Room");
    moveAndSort(list.fa, room, Qt::AscendingOrder, SortStyle::Inventory);
    const QList<int> sorted = list.recordIds();

    RefreshMainList(KindEquipment, type);
    EXPECT_EQ(list.fa.shownColumns().first(), room);
    EXPECT_EQ(list.recordIds(), sorted);
}

TEST_F(Grids, EveryInventoryListIsAnsweredByTheServer) {
    const auto typeOf = [&](const char* number) {
        return library.db().one<QString>("SELECT equipment_type_id FROM equipment WHERE number = ?", number);
    };
    FillInventoryGrid(grid, ListGroups, typeOf("PRESKIT-01"));
    EXPECT_THAT(grid.texts(1).mid(kGroupHasMembersColumn, 3), ElementsAre("2", "PRESKIT-01", "59001"));
    EXPECT_EQ(grid.shownColumns().first(), 3);

    FillInventoryGrid(grid, ListRooms,
                      library.db().one<QString>("SELECT room_type_id FROM room WHERE number = 'M001'"));
    EXPECT_NE(grid.findRow(1, "M001"), 0);
    EXPECT_NE(VerifyDelete(KindRoom, library.room("M001")), Status::Ok);

    FillInventoryGrid(grid, ListMaintenance, "1990-01-01");
    EXPECT_EQ(frame.status(), "0 of 0 record(s) processed");

    wire.forgetRequests();
    FillInventoryGrid(grid, ListRooms, "");
    EXPECT_TRUE(wire.requests().empty());
}

} // namespace
