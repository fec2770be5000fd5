#include "MonitorTest.h"
#include "core/BookingDesks.h"
#include "core/DaemonTimer.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "desk/frmDischarge.h"
#include "monitor/ConflictView.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "support/Files.h"

#include <QScopeGuard>
#include <QTest>

using testing::IsSupersetOf;

namespace {

const QStringList kDeliveryCommands{"cmdEditDaemon(1)", "cmdDCancel(1)", "cmdChargeDelClean",
                                    "cmdDischargeDelClean"};
const QStringList kPrints{"mnuFilePrintDetail", "mnuFilePrintDetailAll", "mnuFilePrintListing"};
constexpr char kCancelQuestion[] = "Are you sure you wish to cancel the selected booking?";

QStringList surnames(const Grid& grid) {
    QStringList names = columnTexts(grid, "Patron Name");
    for (QString& name : names)
        name = name.section(u',', 0, 0);
    return names;
}

class BookingLists : public MonitorTest {
protected:
    /// Over within the hour, so that it has a row for its clean-up too.
    int shortDelivery(const QString& patron, const QString& room, const QString& item) {
        return library.booking({.patron = patron,
                                .start = testTime(0, 10, 10),
                                .end = testTime(0, 10, 50),
                                .room = room,
                                .deliver = true,
                                .items = {item},
                                .setupStaff = "Jansen",
                                .cleanupStaff = "Mbeki"});
    }
};

} // namespace

TEST_F(BookingLists, ShowTheSamplesWorkOfTheNextHour) {
    const Grid& conflicts = list(ViewConflict);
    EXPECT_THAT(columnTexts(conflicts, "Booking Error"),
                IsSupersetOf({"Pick-Up / Drop Off Overdue", "Pick-Up Overdue", "Item Booked",
                              "Equipment Booked", "No Items Available"}));
    EXPECT_EQ(columnTexts(conflicts, "Booking Error").filter("(PROJ-05) - In Maintenance").size(), 1);
    EXPECT_EQ(status(), progressText(conflicts.rowCount(), conflicts.rowCount()));

    EXPECT_THAT(surnames(list(ViewDelivery)), ElementsAre("Eriksen", "O'Connor", "Haddad"));
    EXPECT_THAT(surnames(list(ViewPickupSlips)), ElementsAre("Rossi", "Müller", "Petrov", "Özdemir"));
    EXPECT_THAT(surnames(list(ViewLibraryRooms)), ElementsAre("Nguyễn", "Okafor"));
}

TEST_F(BookingLists, AreEachFetchedAgainByTheTimerUnlikeThePickUpLists) {
    for (const auto& [number, codes] : {std::pair{ViewConflict, "GECN"},
                                        {ViewDelivery, "DELD"},
                                        {ViewPickupSlips, "PICKD"},
                                        {ViewRoomSchedules, "GLSRM GRS"},
                                        {ViewLibraryRooms, "LIBSD"},
                                        {ViewEquipmentPickList, ""},
                                        {ViewItemPickList, ""}}) {
        const Grid& grid = list(number);
        const int rows = grid.rowCount();
        wire.forgetRequests();
        gDaemonDueTick = tickCount() - 1;
        find<Timer>(frame(), "tmrDaemon").tick();
        EXPECT_EQ(wire.codes().join(u' '), codes);
        EXPECT_EQ(grid.rowCount(), rows) << codes;
    }
}

TEST_F(BookingLists, PlayTheirOwnSoundOnlyWhenTheyHaveRows) {
    setProgramFolder(testPath());
    const auto restore = qScopeGuard([] { setProgramFolder({}); });
    const QString played = writeRecordingProgram(testPath("quorvel-play")) + ".log";
    for (const SoundEvent event : {SoundDelivery, SoundPickupSlips})
        gSoundFiles[event] = writeFile(testPath(QString("%1.wav").arg(event)), "RIFF");

    wire.answerOnce("DELD", Reply());
    list(ViewDelivery);
    list(ViewPickupSlips);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFile(played).isEmpty(); }));
    EXPECT_EQ(QString(readFile(played)), "[" + gSoundFiles[SoundPickupSlips] + "]\n");
}

TEST_F(BookingLists, AreOrderedByRealDatesAndTimesWhereverTheColumnsStand) {
    library.clearBookings();
    setLibraryNow(wallClock(QDate(2025, 9, 30)));
    setPreference("PickUpHours", "9999");
    for (const QDateTime& start :
         {wallClock(QDate(2026, 1, 2), QTime(8, 0)), wallClock(QDate(2025, 10, 1), QTime(13, 0)),
          wallClock(QDate(2025, 10, 1), QTime(9, 30)), wallClock(QDate(2025, 9, 30), QTime(23, 0))})
        library.booking({.patron = "", .start = start, .items = {"31001"}});

    Grid& slips = list(ViewPickupSlips);
    sortBy(slips, "Confirmation #");
    EXPECT_EQ(slips.text(1, slips.columnHeaded("Start Date")), "1/2/2026");
    getRequests();
    EXPECT_THAT(columnTexts(slips, "Start Date"),
                ElementsAre("9/30/2025", "10/1/2025", "10/1/2025", "1/2/2026"));
    EXPECT_THAT(columnTexts(slips, "Start Time"),
                ElementsAre("11:00 PM", "09:30 AM", "01:00 PM", "08:00 AM"));
    EXPECT_EQ(surnames(slips).first(), "Administrative");
}

TEST_F(BookingLists, OfferOnlyWhatTheirRowsAllow) {
    const QStringList commands =
        kPrints + QStringList{"cmdEditDaemon(2)", "cmdDCancel(2)", "cmdPrintDaemon(2)"};
    Grid& slips = list(ViewPickupSlips);
    EXPECT_THAT(enabled(commands),
                ElementsAre("mnuFilePrintDetailAll", "mnuFilePrintListing", "cmdPrintDaemon(2)"));

    sortBy(slips, "Patron Name", "Descending");
    EXPECT_THAT(enabled({"mnuFilePrintDetail"}), IsEmpty());
    doubleClickRow(slips, 2);
    ASSERT_EQ(calls.opened.size(), 1);
    EXPECT_EQ(calls.opened.first().id, slips.number(2));
    EXPECT_EQ(enabled(commands), QStringList(commands).filter(QRegularExpression("^(?!cmdDCancel)")));

    wire.answerOnce("PICKD", Reply(Status::OperationFailed));
    expectSystemError();
    getRequests();
    EXPECT_THAT(enabled(commands), IsEmpty());
    EXPECT_EQ(status(), "0 of 0 record(s) processed");
}

TEST_F(BookingLists, NeverAskForADeskThatTheOperatorDoesNotHave) {
    const auto id = [&](const char* code) { return QString::number(library.location(code)); };
    gBookingDeskLocations = {library.location("MUSIC"), library.location("SCI")};
    list(ViewDelivery);
    EXPECT_THAT(wire.last("DELD").texts("LOC"), ElementsAre(id("MUSIC"), id("SCI")));

    changeOperator("viewer");
    Grid& deliveries = list(ViewDelivery);
    EXPECT_THAT(wire.last("DELD").texts("LOC"), ElementsAre(id("MEDIA")));
    for (const int row : deliveries.rows()) {
        clickRow(deliveries, row);
        EXPECT_THAT(enabled(kDeliveryCommands), ElementsAre("cmdEditDaemon(1)"));
    }
}

TEST_F(BookingLists, ADeliveryIsChargedAndDischargedFromEitherOfItsRows) {
    library.clearBookings();
    shortDelivery("Abbott", "H110", "31001");
    const int booking = shortDelivery("Chen", "H112", "31002");
    Grid& grid = list(ViewDelivery);
    EXPECT_THAT(columnTexts(grid, "Type"), ElementsAre("Delivery", "Delivery", "Cleanup", "Cleanup"));
    EXPECT_THAT(columnTexts(grid, "Time"), ElementsAre("10:10 AM", "10:10 AM", "10:50 AM", "10:50 AM"));
    EXPECT_TRUE(columnTexts(grid, "Staff").last().startsWith("Mbeki"));

    sortBy(grid, "Patron Name", "Descending");
    clickRow(grid, 1);
    EXPECT_THAT(enabled(kDeliveryCommands),
                ElementsAre("cmdEditDaemon(1)", "cmdDCancel(1)", "cmdChargeDelClean"));
    press(frame(), Qt::Key_H, Qt::AltModifier); // The Help menu has the same letter.
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);

    clickRow(grid, 2);
    EXPECT_EQ(grid.backColor(2), backColor(ColorCharged));
    EXPECT_THAT(enabled(kDeliveryCommands), ElementsAre("cmdEditDaemon(1)", "cmdDischargeDelClean"));
    expectDialog<frmDischarge>([](frmDischarge& dialog) {
        if (auto& lines = find<Grid>(dialog, "faLines"); !lines.isChecked(1))
            clickRow(lines, 1);
        click(dialog, "cmdDischarge");
    });
    click(view(), "cmdDischargeDelClean");
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
    EXPECT_THAT(columnTexts(grid, "Booking Status"), ElementsAre("1", "1", "0", "0"));
    EXPECT_THAT(enabled(kDeliveryCommands), ElementsAre("cmdEditDaemon(1)"));
}

TEST_F(BookingLists, CancelActsOnTheRowThatIsCurrentAndNoRefreshComesBetween) {
    library.clearBookings();
    const int first = shortDelivery("Abbott", "H110", "31001");
    const int second = shortDelivery("Chen", "H112", "31002");
    Grid& grid = list(ViewDelivery);
    clickRow(grid, rowOf(grid, first));
    expectMessage(kCancelQuestion, Answer::No);
    click(view(), "cmdDCancel(1)");
    EXPECT_EQ(grid.rowCount(), 4);

    expectMessage(kCancelQuestion, Answer::Yes);
    click(view(), "cmdDCancel(1)");
    EXPECT_THAT(surnames(grid), ElementsAre("Chen", "Chen"));
    EXPECT_EQ(library.status(second), BookingStatus::Open);

    auto& timer = find<Timer>(frame(), "tmrDaemon");
    gDaemonDueTick = tickCount() - 1;
    wire.forgetRequests();
    runHandler([&] { timer.tick(); });
    expectMessage(kCancelQuestion, Answer::Yes);
    click(view(), "cmdDCancel(1)");
    EXPECT_EQ(library.status(second), BookingStatus::OperatorCanceled);
    EXPECT_THAT(enabled(kDeliveryCommands + kPrints), IsEmpty());
    timer.tick();
    EXPECT_THAT(wire.codes(), ElementsAre("VERCAN", "CANBK", "DELD"));
}

TEST_F(BookingLists, ARoomsScheduleGoesWithItsRoom) {
    Grid& schedule = list(ViewRoomSchedules);
    auto& rooms = find<ComboBox>(view(), "cboMediaSchedRooms");
    EXPECT_EQ(rooms.index(), 1);
    const QString seminarRoom = rooms.textAt(rooms.indexOfId(library.room("M130")));

    choose(rooms, seminarRoom);
    EXPECT_THAT(surnames(schedule), ElementsAre("Okafor"));
    clickRow(schedule, 1);
    EXPECT_THAT(enabled(kPrints), ElementsAre("mnuFilePrintListing"));
    choose(rooms, "(none)");
    EXPECT_TRUE(schedule.isEmpty());
    EXPECT_THAT(enabled(kPrints + QStringList{"cmdEditDaemon(3)", "cmdPrintDaemon(3)"}), IsEmpty());

    choose(rooms, seminarRoom);
    wire.answerOnce("GLSRM", Reply(Status::OperationFailed));
    expectSystemError();
    getRequests();
    EXPECT_THAT(rooms.texts(), ElementsAre("(none)"));
    EXPECT_TRUE(schedule.isEmpty());
}

TEST_F(BookingLists, TheItemsPaneShowsTheCurrentRowsMaterialAlsoAfterASort) {
    library.clearBookings();
    const int bare = library.booking({.room = "M101"});
    const int equipped = library.booking({.room = "M110", .items = {"31004"}, .equipment = {"LAPTOP-01"}});
    Grid& grid = list(ViewLibraryRooms);
    auto& items = find<Grid>(view(), "faDaemon(5)");
    sortBy(grid, "Confirmation #");
    getRequests();
    EXPECT_EQ(grid.table().headings.first(), "Confirmation #");

    clickRow(grid, rowOf(grid, equipped));
    click(view(), "cmdDaemonItems");
    EXPECT_THAT(columnTexts(items, "Equipment/Item Number"), ElementsAre("LAPTOP-01", "31004"));
    EXPECT_EQ(textOf(view(), "cmdDaemonItems"), "<< &Items");

    clickRow(grid, rowOf(grid, bare));
    EXPECT_FALSE(items.isVisible());
    EXPECT_THAT(enabled({"cmdDaemonItems", "mnuPopupSchedulerItems"}), IsEmpty());
}

TEST(BookingErrorText, NamesTheThingThatItIsAbout) {
    const Message subject{
        {"RNM", "M101"}, {"ETY", "Camera"}, {"ENO", "CAM-01"}, {"TITL", "Sunrise"}, {"STY", "Lost"}};
    for (const auto& [code, text] : {std::pair{"107", "Room already booked:M101"},
                                     {"175", "Equipment Status:  Camera (CAM-01) - Lost"},
                                     {"176", "Room Status:  M101 - Lost"},
                                     {"177", "Item Status:  Sunrise - Lost"},
                                     {"108", ""},
                                     {"x", ""}})
        EXPECT_EQ(GetBookingErrorText(Message(subject).add("BKERR", code)), text);
}
