#include "PrintTest.h"
#include "core/InventoryLists.h"
#include "core/WaitState.h"
#include "platform/Grid.h"
#include "platform/WaitGate.h"
#include "printing/InventoryPrints.h"
#include "printing/ListPrints.h"
#include "support/Files.h"

#include <ranges>

namespace {

const RecordStamps kStamps{"admin", "desk", "1/2/2025", "3/4/2025", "Media Center", "Science Library"};
const QString kProperties = "Properties Created By: admin Updated By: desk Create Date: 1/2/2025 "
                            "Update Date: 3/4/2025 Create Location: Media Center "
                            "Update Location: Science Library ";

using Prints = MediaTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Prints, OnPaper, testing::Values(QPageSize::Letter, QPageSize::A4),
                         [](const auto& paper) { return QPageSize::key(paper.param).toStdString(); });

TEST_P(OnPaper, ALongAndWideListLosesNothingAndBreaksBetweenRows) {
    constexpr int kRows = 150;
    Grid grid({{"First", 3000}, {"Names", 6000}, {"Remark", 9000}, {"Last", 3000}});
    for (const int row : std::views::iota(0, kRows))
        grid.addRow({QString("top%1.").arg(row), "Dvořák | Ψαρράς | Чехов", QString("one\nfoot%1.").arg(row),
                     QString("edge%1.").arg(row)});

    const QStringList pages = pagesOf(printedPages([&] { PrintScheduleList(ViewConflict, grid); }));
    ASSERT_GT(pages.size(), 2);
    int row = 0;
    for (const QString& page : pages) {
        QString expected = "First Names Remark Last";
        for (; page.contains(QString("top%1.").arg(row)); ++row)
            expected += QString(" top%1. Dvořák | Ψαρράς | Чехов one edge%1. foot%1.").arg(row);
        EXPECT_THAT(page.simplified(), Holds(expected));
    }
    EXPECT_EQ(row, kRows);
}

TEST_P(OnPaper, ACellLongerThanAPageGoesOnOnTheNext) {
    QStringList words;
    for (const int word : std::views::iota(0, 1200))
        words << QString("word%1").arg(word);
    const QString text = printedText([&] {
        PrintMaintenanceRecord({.caption = "Maintenance", .details = {{"Repair", words.join(u' ')}}});
    });
    EXPECT_THAT(text, Holds("Detail Type Details Repair " + words.join(u' ') + " Properties"));
}

TEST_F(Prints, AScheduleListHasItsTitleAndTheColumnsThatAreShown) {
    Grid grid({{"ID", kHiddenColumn}, {"Start Date", 1200}, {"Time24", 900}, {"Room", 900}, {"Who", 900}});
    grid.addRow({"7", "3/12/2025", "14:00", "", "Abbott"});
    grid.moveColumn(4, 1);
    setPreference("DeliveryHours", "4");
    setPreference("PickUpHours", "5");
    setPreference("RoomHours", "6");

    const std::pair<ViewNumber, QString> titles[] = {
        {ViewDay, "Bookings for X"},
        {ViewDelivery, "Deliveries Scheduled for next 4 hours"},
        {ViewPickupSlips, "Pickups Scheduled for next 5 hours"},
        {ViewRoomSchedules, "Schedule for Room: X"},
        {ViewLibraryRooms, "Library Media Scheduled Rooms for next 6 hours"},
        {ViewEquipmentPickList, "Equipment Pick Up List: X"},
        {ViewItemPickList, "Item Pick Up List: X"},
    };
    for (const auto& [view, title] : titles)
        EXPECT_EQ(printedText([&] { PrintScheduleList(view, grid, "X"); }),
                  "Media Center " + title + " Who Start Date Room Abbott 3/12/2025 " + kPrinted);
}

TEST_F(Prints, TheGroupListKeepsAColumnThatASortMovedToTheFront) {
    Grid grid;
    BuildInventoryFlexArray(grid, ListGroups);
    grid.addRow({"77", "3", "KIT-1", "39001", "Annex", "A1", "Charged"});
    grid.moveColumn(grid.columnHeaded("Room"), 1);
    EXPECT_EQ(printedText([&] { PrintInventoryList(KindGroup, grid, "Kits"); }),
              "Corvane Library - Media Center Group Inventory - Kits "
              "Room Equipment Number Barcode Location Status A1 KIT-1 39001 Annex Charged " +
                  kPrinted);
}

TEST_F(Prints, AnInventoryTitleLeavesOutWhatTheTreeDoesNotHave) {
    const Grid grid({{"ID", kHiddenColumn}, {"Day", 900}});
    for (const auto& [month, title] :
         {std::pair{"March 2025", "Maintenance - March 2025"}, {"", "Maintenance"}})
        EXPECT_THAT(printedText([&] { PrintInventoryList(KindMaintenance, grid, month); }),
                    Holds(title + QString(" Day Printed")));
}

TEST_P(OnPaper, APieceOfEquipment) {
    const EquipmentSheet sheet{"Equipment Inventory - P1",
                               "Projector",
                               "Charged",
                               "P1",
                               "39001",
                               "$1250.5",
                               "0.00",
                               "Acme",
                               "Müller & Söhne",
                               "HD",
                               "1/2/2020",
                               "M|2",
                               "S3",
                               "Annex",
                               "A1",
                               "(none)",
                               "B2",
                               {{"General", "Runs\r\nhot."}, {"Accessories", "Remote"}},
                               kStamps,
                               "12",
                               "3"};
    EXPECT_EQ(printedText([&] { PrintEquipmentRecord(sheet); }),
              "Equipment Inventory - P1 Details Equipment Type: Projector Status: Charged "
              "Number: P1 Purchase Value: $1,250.50 Barcode: 39001 Replacement Value: $.00 "
              "Manufacturer: Acme Dealer: Müller & Söhne Format: HD Acquisition Date: 1/2/2020 "
              "Model Number: M|2 Location: Annex Serial Number: S3 Room: A1 Group: (none) Currently At: B2 "
              "Notes General: Runs hot. Accessories: Remote " +
                  kProperties + "Historical Bookings: 12 Historical Maintenance: 3 " + kPrinted);
}

TEST_P(OnPaper, AGroupWithAllItsMembers) {
    GroupSheet sheet{.caption = "Group Inventory - K1", .stamps = kStamps};
    QString members;
    for (const int member : std::views::iota(0, 14)) {
        sheet.members.append({QString::number(39000 + member), "Acme", "M2", "S3", "HD"});
        members += sheet.members.last().join(u' ') + u' ';
    }
    EXPECT_THAT(printedText([&] { PrintGroupRecord(sheet); }),
                Holds("Replacement Value: Members Number Manufacturer Model Serial Format " + members +
                      kProperties + "Historical Bookings: " + kPrinted));
}

TEST_P(OnPaper, RoomsAndMaintenanceLeaveOutTheirEmptySections) {
    RoomSheet room{.caption = "Room", .capacity = "30", .status = "Available", .stamps = kStamps};
    EXPECT_THAT(printedText([&] { PrintRoomRecord(room); }),
                Holds("Storage? No Capacity: 30 Status: Available " + kProperties));
    room.details = {{"Seating", "Tiered"}};
    room.equipment = {{"39001", "Projector", "Charged"}};
    room.notes = {{"Access", "Ramp"}};
    EXPECT_THAT(printedText([&] { PrintRoomRecord(room); }),
                Holds("Available Detail Type Details Seating Tiered Equipment Number Type Status "
                      "39001 Projector Charged Notes Access: Ramp Properties"));

    MaintenanceSheet repair{"Maintenance - P1", "P1", "39001", true, "3/1/2025", "3/2/2025", "9/1/2025"};
    repair.stamps = kStamps;
    EXPECT_EQ(printedText([&] { PrintMaintenanceRecord(repair); }),
              "Maintenance - P1 Details Number: P1 Barcode: 39001 In Maintenance? Yes Date In: 3/1/2025 "
              "Date Out: 3/2/2025 Next Maintenance: 9/1/2025 " +
                  kProperties + "Maintenance Note: " + kPrinted);
    repair.note = "New lamp";
    EXPECT_THAT(printedText([&] { PrintMaintenanceRecord(repair); }), Holds("9/1/2025 Note New lamp Prop"));
}

TEST_F(Prints, AFailedPrintGivesOneWarningAndEndsTheWait) {
    qputenv("QUORVEL_PRINT_DIR", writeFile(testPath("no folder"), "").toUtf8());
    const PrintBatch batch;
    BeginWaitAll();
    expectMessage(containing("could not be saved"));
    PrintRoomRecord({.caption = "Room", .equipment = QList<QStringList>(200, {"39001"})});
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(batch.hasFailed());
}

TEST_F(Prints, TheFilesOfOneCommandAreToldOfOnce) {
    expectMessage(containing("3 documents were saved in"));
    const PrintBatch batch;
    for (const char* caption : {"A", "B", "B"})
        PrintRoomRecord({.caption = caption});
    EXPECT_EQ(printedFiles().size(), 3);
}
