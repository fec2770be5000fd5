#include "core/Categories.h"
#include "core/RecordWindow.h"
#include "mainwindow/inventory/GroupView.h"
#include "mainwindow/inventory/MaintenanceView.h"
#include "support/Prints.h"
#include "support/Views.h"
#include "support/WindowCheck.h"
#include "support/media/ProgramTest.h"
#include "support/media/SystemError.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

const QString kConfirmation = "Are you sure you want to DELETE this record?";

class Inventory : public MediaTest {
protected:
    Grid& list(InventoryListIndex index) { return find<Grid>(frame, indexedName("fa", index)); }
    Tree& tree(InventoryListIndex index) { return find<Tree>(frame, indexedName("tvwDB", index)); }
    QString label(InventoryListIndex index) { return textOf(frame, indexedName("lblDetails", index)); }
    QWidget& button(const char* name, InventoryListIndex index) {
        return find(frame, indexedName(name, index));
    }
    QWidget& membersButton() { return find(frame, "cmdMembers"); }

    void clickType(InventoryListIndex index, const QString& name) {
        const int id = index == ListRooms ? library.roomType(name) : library.equipmentType(name);
        clickNode(tree(index), QString::number(id));
    }

    EquipmentView& listEquipment(const QString& type) {
        auto& view = show<EquipmentView>(ViewEquipment);
        clickType(ListEquipment, type);
        return view;
    }

    void select(InventoryListIndex index, const QString& number) {
        const int id = index == ListRooms ? library.room(number) : library.equipment(number);
        clickRow(list(index), list(index).findRow(0, QString::number(id)));
    }

    GroupView& showMembers(const QString& group) {
        auto& view = show<GroupView>(ViewEquipmentGroups);
        clickType(ListGroups, "Presentation Kit");
        select(ListGroups, group);
        click(membersButton());
        return view;
    }

    void deleteSelected(InventoryListIndex index) {
        expectMessage(kConfirmation, Answer::Yes);
        click(button("cmdDeleteInv", index));
    }

    static int countOf(const QString& type) {
        return std::ranges::find(gEquipTypes, type, &Category::name)->count;
    }
};

TEST_F(Inventory, ATypeListsItsRecordsAndPresetsTheNewOne) {
    library.db().run("UPDATE equipment_type SET name = 'Projector (film)' WHERE code = 'FILMP'");
    library.db().run("UPDATE equipment_type SET name = 'Projector' WHERE code = 'SLIDEP'");
    LoadCategories(KindEquipment);
    EquipmentView& view = listEquipment("Projector (film)");
    EXPECT_THAT(columnTexts(list(ListEquipment), "Barcode"), ElementsAre("50701"));
    EXPECT_EQ(label(ListEquipment), "Projector (film) List");
    EXPECT_EQ(frame.status(), "1 of 1 record(s) processed");
    EXPECT_TRUE(button("cmdPrintInv", ListEquipment).isEnabled());

    click(button("cmdNewInv", ListEquipment));
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened[0].type.name, "Projector (film)");

    view.selectType("Projector");
    EXPECT_EQ(tree(ListEquipment).selectedNode()->text(), "Projector (2)");
    view.selectType("Projector (film)");
    EXPECT_EQ(tree(ListEquipment).selectedNode()->text(), "Projector (film) (1)");

    frame.showView(ViewEquipment);
    EXPECT_TRUE(list(ListEquipment).isEmpty());
    EXPECT_EQ(label(ListEquipment), "");
    EXPECT_FALSE(button("cmdPrintInv", ListEquipment).isEnabled());
}

TEST_F(Inventory, AFailedListStaysEmptyUnderItsLabel) {
    listEquipment("Laptop");
    wire.answerOnce("GETEITM", Reply(Status::DatabaseError));
    expectSystemError();
    clickType(ListEquipment, "Data Projector");
    EXPECT_TRUE(list(ListEquipment).isEmpty());
    EXPECT_EQ(label(ListEquipment), "Data Projector List");
    EXPECT_EQ(frame.status(), "0 of 0 record(s) processed");
}

TEST_F(Inventory, RowCommandsNeedARowThatIsSeenToBeSelected) {
    EquipmentView& view = listEquipment("Laptop");
    Grid& laptops = list(ListEquipment);
    const auto rowCommands = [&] {
        return button("cmdEditInv", ListEquipment).isEnabled() +
               button("cmdDeleteInv", ListEquipment).isEnabled() + view.printOffer().detail;
    };
    EXPECT_EQ(rowCommands(), 0);
    select(ListEquipment, "LAPTOP-02");
    EXPECT_EQ(rowCommands(), 3);
    view.clearHighlight();
    EXPECT_EQ(rowCommands(), 0);
    select(ListEquipment, "LAPTOP-02");

    expectPopup("mnuPopupToolsEdit");
    rightClickCell(laptops, 4, 1);
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened[0].id, library.equipment("LAPTOP-02")) << "a right click selects nothing";

    const int status = laptops.columnHeaded("Status");
    showWindow(frame);
    expectPopup("mnuPopupToolsSortAscending");
    rightClickCell(laptops, 1, status);
    EXPECT_EQ(laptops.positionOf(status), 1);
    EXPECT_EQ(laptops.text(1, status), "Charged");
    EXPECT_EQ(rowCommands(), 0);
    EXPECT_TRUE(view.printOffer().listing);
}

TEST_F(Inventory, AViewerOpensRecordsAndChangesNone) {
    logIn("viewer");
    show<RoomView>(ViewRooms);
    clickType(ListRooms, "Classroom");
    EXPECT_EQ(list(ListRooms).currentRow(), 1);
    EXPECT_FALSE(button("cmdEditInv", ListRooms).isEnabled());
    clickRow(list(ListRooms), 1);
    EXPECT_EQ(textOf(frame, "cmdEditInv(2)"), "Vie&w");
    EXPECT_FALSE(button("cmdNewInv", ListRooms).isEnabled() || button("cmdDeleteInv", ListRooms).isEnabled());

    press(list(ListRooms), Qt::Key_Return);
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened[0].kind, KindRoom);
    EXPECT_EQ(calls.opened[0].id, list(ListRooms).number(1));
}

TEST_F(Inventory, ADeleteLowersTheListedTypeAndClosesTheRecordsWindow) {
    library.clearBookings();
    const int piece = library.equipment("FILMP-01");
    const int laptops = countOf("Laptop");
    listEquipment("Film Projector");
    OpenEntityWindow(KindEquipment, piece);
    OpenEntityWindow(KindEquipment, library.equipment("LAPTOP-01"));
    showWindow(frame);
    select(ListEquipment, "FILMP-01");

    expectMessage(kConfirmation, Answer::No);
    click(button("cmdDeleteInv", ListEquipment));
    EXPECT_EQ(wire.count("REMEQIP"), 0);

    deleteSelected(ListEquipment);
    EXPECT_FALSE(library.db().exists("SELECT 1 FROM equipment WHERE id = ?", piece));
    EXPECT_EQ(findEntityWindow(KindEquipment, piece), nullptr);
    EXPECT_EQ(frame.status(), "0 of 0 record(s) processed");
    EXPECT_EQ(tree(ListEquipment).selectedNode()->text(), "Film Projector (0)");
    EXPECT_EQ(countOf("Laptop"), laptops);
    EXPECT_FALSE(button("cmdDeleteInv", ListEquipment).isEnabled());
}

TEST_F(Inventory, ABookedPieceIsRefusedBeforeAnyQuestion) {
    library.booking({.equipment = {"LAPTOP-01"}});
    listEquipment("Laptop");
    const int rows = list(ListEquipment).rowCount();
    select(ListEquipment, "LAPTOP-01");
    expectMessage(containing("Unable To Delete!"));
    click(button("cmdDeleteInv", ListEquipment));
    EXPECT_EQ(list(ListEquipment).rowCount(), rows);
}

TEST_F(Inventory, MaintenanceOpensOnThisMonthOfTheNearestYear) {
    const std::pair<QList<int>, const char*> cases[] = {
        {{2024, 2025, 2026}, "2025"}, {{2023, 2027, 2028}, "2027"}, {{2022, 2023}, "2023"}};
    for (const auto& [years, opened] : cases) {
        gMediaYears = years;
        show<MaintenanceView>(ViewMaintenance);
        EXPECT_EQ(label(ListMaintenance), QString("March %1 Maintenance List").arg(opened));
        EXPECT_EQ(wire.last("GETMITM"), (Message{{"MSD", QString("%1-03-01").arg(opened)}, {"EID", 0}}));
    }

    wire.forgetRequests();
    for (const bool opens : {true, false}) {
        clickNode(tree(ListMaintenance), "YEAR|2022");
        EXPECT_EQ(tree(ListMaintenance).node("YEAR|2022")->isExpanded(), opens);
    }
    EXPECT_THAT(wire.codes(), IsEmpty());
    EXPECT_EQ(label(ListMaintenance), "");
    EXPECT_FALSE(button("cmdPrintInv", ListMaintenance).isEnabled());
}

TEST_F(Inventory, DeletingMaintenanceRemovesTheRowOfEachOfItsTypes) {
    const int id = library.db().insert(
        "maintenance", {{"equipment_id", library.equipment("LAPTOP-01")}, {"date_in", "2025-03-03"}});
    library.db().run("INSERT INTO maintenance_detail (maintenance_id, maintenance_type_id) "
                     "SELECT ?, id FROM maintenance_type LIMIT 2",
                     id);
    show<MaintenanceView>(ViewMaintenance);
    Grid& records = list(ListMaintenance);
    const int rows = records.rowCount();
    clickRow(records, records.findRow(0, QString::number(id)));
    wire.forgetRequests();
    deleteSelected(ListMaintenance);
    EXPECT_THAT(wire.codes(), ElementsAre("REMMAINT"));
    EXPECT_EQ(records.rowCount(), rows - 2);
    EXPECT_THAT(columnTexts(records, 0), Not(Contains(QString::number(id))));
}

TEST_F(Inventory, TheMembersPaneBelongsToTheSelectedGroup) {
    GroupView& view = showMembers("PRESKIT-01");
    EXPECT_THAT(columnTexts(list(ListMembers), "Equipment Type"), ElementsAre("Data Projector", "Laptop"));
    EXPECT_EQ(textOf(frame, "cmdMembers"), "<< &Members");
    EXPECT_THAT(sharedAccessKeys(frame), IsEmpty());

    doubleClickRow(list(ListMembers), 2);
    showWindow(frame);
    click(button("cmdNewInv", ListMembers));
    ASSERT_EQ(calls.opened.size(), 2);
    EXPECT_EQ(calls.opened[0].id, library.equipment("LAPTOP-07"));
    EXPECT_EQ(calls.opened[0].context, OpenContext::GroupMembers);
    EXPECT_EQ(calls.opened[1].groupId, library.equipment("PRESKIT-01"));
    EXPECT_EQ(calls.opened[1].groupNumber, "PRESKIT-01");

    showWindow(frame);
    select(ListGroups, "PRESKIT-02");
    EXPECT_FALSE(view.membersShown() || list(ListMembers).isVisible());
    EXPECT_FALSE(button("cmdDeleteInv", ListMembers).isEnabled());

    wire.answerOnce("GETGEQ", Reply(Status::NothingFound));
    click(membersButton());
    EXPECT_EQ(textOf(frame, "cmdMembers"), "&Members >>");
}

TEST_F(Inventory, AChargedGroupTakesNoNewMember) {
    library.chargedBooking({.equipment = {"PRESKIT-01"}});
    showMembers("PRESKIT-01");
    EXPECT_FALSE(button("cmdNewInv", ListMembers).isEnabled());
}

TEST_F(Inventory, DeletingMembersLowersTheirTypesAndAtLastEmptiesTheGroup) {
    library.clearBookings();
    const int laptops = countOf("Laptop");
    showMembers("PRESKIT-01");
    select(ListMembers, "LAPTOP-07");
    deleteSelected(ListMembers);
    EXPECT_EQ(countOf("Laptop"), laptops - 1);
    EXPECT_THAT(columnTexts(list(ListMembers), "Equipment Type"), ElementsAre("Data Projector"));

    deleteSelected(ListMembers);
    click(membersButton());
    EXPECT_FALSE(membersButton().isEnabled());
    EXPECT_EQ(list(ListGroups).rowCount(), 2);
}

using InventoryInMedia = ProgramTest;

TEST_F(InventoryInMedia, TheListFollowsARecordsWindowAndIsPrintedUnderItsType) {
    start();
    auto& rooms = open<RoomView>(ViewRooms);
    Grid& list = *rooms.currentGrid();
    clickNode(find<Tree>(rooms, "tvwDB(2)"), QString::number(library.roomType("Studio")));
    const int id = list.number(1);
    doubleClickRow(list, 1);
    RecordWindow* window = findEntityWindow(KindRoom, id);
    ASSERT_NE(window, nullptr);
    type(find(*window, "txtROOM_NAME"), "Green Room");
    click(*window, "mnuFileSave");
    window->unload();
    EXPECT_THAT(columnTexts(list, "Room Name"), Contains("Green Room"));

    showWindow(frame());
    const QString page = printedText([&] { click(rooms, "cmdPrintInv(2)"); });
    EXPECT_TRUE(page.contains("Room Inventory - Studio (3)") && page.contains("Green Room"))
        << qPrintable(page);
}

TEST_F(InventoryInMedia, TheMembersPaneStaysAndFollowsARemovalInTheGroupsWindow) {
    start();
    auto& groups = open<GroupView>(ViewEquipmentGroups);
    const int id = library.equipment("PRESKIT-01");
    Grid& list = find<Grid>(groups, "fa(1)");
    clickNode(find<Tree>(groups, "tvwDB(1)"), QString::number(library.equipmentType("Presentation Kit")));
    clickRow(list, list.findRow(0, QString::number(id)));
    click(groups, "cmdMembers");

    RecordWindow& window = *OpenEntityWindow(KindGroup, id);
    showWindow(window);
    click(window, "mnuViewMembers");
    clickRow(find<Grid>(window, "fa(1)"), 1);
    click(window, "cmdRemoveFromGroup");
    EXPECT_TRUE(groups.membersShown());
    EXPECT_THAT(columnTexts(find<Grid>(groups, "fa(4)"), "Barcode"), ElementsAre("50207"));
}

TEST_F(InventoryInMedia, TheMaintenanceListFollowsASaveWhicheverTreeWasUsedLast) {
    start();
    Grid& list = *open<MaintenanceView>(ViewMaintenance).currentGrid();
    const int before = list.rowCount();
    auto& rooms = open<RoomView>(ViewRooms);
    clickNode(find<Tree>(rooms, "tvwDB(2)"), QString::number(library.roomType("Studio")));

    RecordWindow& window = *OpenEntityWindow(KindMaintenance, kNewRecord,
                                             {.equipment = EquipmentMatch{library.equipment("CDP-01")}});
    showWindow(window);
    click(window, "mnuFileSave");
    EXPECT_EQ(list.rowCount(), before + 1);
}

} // namespace
