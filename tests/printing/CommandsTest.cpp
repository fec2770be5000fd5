#include "PrintTest.h"
#include "platform/Grid.h"
#include "platform/Tree.h"
#include "platform/WaitGate.h"
#include "printing/MediaIni.h"
#include "support/Files.h"
#include "support/Views.h"
#include "support/media/ProgramTest.h"

namespace {

class PrintCommands : public ProgramTest {
protected:
    Grid& listLectureHalls() {
        View& view = open(ViewRooms);
        clickNode(*view.findChild<Tree*>(), QString::number(library.roomType("Lecture Hall")));
        return *view.currentGrid();
    }

    QString print(const QString& command) {
        return printedText([&] { click(frame(), command); });
    }
};

} // namespace

TEST_F(PrintCommands, TheStartReadsTheConfirmationSettings) {
    gMediaIni = {};
    start();
    EXPECT_TRUE(gMediaIni.CanPrint(kBookingLayout));
}

TEST_F(PrintCommands, TheDayViewPrintsItsList) {
    library.clearBookings();
    const int booking = library.booking({.items = {"31001"}});
    start();
    clickRow(*open(ViewDay).currentGrid(), 1);
    const QString listing = print("cmdPrintDayView");
    EXPECT_THAT(listing, Holds("Media Center Bookings for 3/12/2025"));
    EXPECT_THAT(listing, Holds(library.confirmationNumber(booking)));
}

TEST_F(PrintCommands, DetailsFromTheMainWindowHaveTheirEquipmentAndNotes) {
    start();
    Grid& rooms = listLectureHalls();
    clickRow(rooms, rooms.findRow(rooms.columnHeaded("Number"), "M110"));
    const QString room = print("mnuFilePrintDetail");
    EXPECT_THAT(room, Holds("Room Inventory - M110 Details Room Type: Lecture Hall"));
    EXPECT_THAT(room, Holds("Equipment Number Type Status 5"));
    EXPECT_THAT(room, Holds("Notes Access: The key is at the media desk."));
}

TEST_F(PrintCommands, AllDetailsGiveOneMessageAlsoWhenTheyCannotBePrinted) {
    start();
    Grid& rooms = listLectureHalls();
    clickRow(rooms, 1);
    expectMessage(containing("documents were saved"));
    click(frame(), "mnuFilePrintDetailAll");
    EXPECT_EQ(printedFiles().size(), rooms.rowCount());

    qputenv("QUORVEL_PRINT_DIR", writeFile(testPath("no folder"), "").toUtf8());
    expectMessage(containing("could not be saved"));
    click(frame(), "mnuFilePrintDetailAll");
    EXPECT_FALSE(isWaiting());
}
