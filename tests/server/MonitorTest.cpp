#include "BookingFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class Monitor : public BookingFixture {
protected:
    Message desk(const QString& code = "MEDIA") { return {{"LOC", library.location(code)}}; }

    Reply round(const char* pickUpHours = "1", const QString& deskCode = "MEDIA") {
        return admin.ok("GECN", desk(deskCode).append({{"DHRS", 1}, {"RHRS", 1}, {"PHRS", pickUpHours}}));
    }
    QStringList problems() { return cells(round(), "BKERR", {"BKERR", "RNM", "ENO", "TITL", "STY"}); }

    QStringList assignedPieces(int bookingId) {
        return library.db().all<QString>("SELECT number FROM booking_equipment l JOIN equipment e ON e.id = "
                                         "l.equipment_id WHERE booking_id = ?",
                                         bookingId);
    }
};

} // namespace

TEST_F(Monitor, ReportsStartsWithoutAChargeAndEndsWithoutAReturn) {
    const QDateTime early = testTime(0, 7);
    const QDateTime end = testTime(0, 9, 45);
    library.booking({.start = testTime(0, 9), .room = "M101"});
    library.booking({.start = testTime(0, 9), .room = "H110", .deliver = true});
    library.booking({.start = testTime(0, 9), .items = {"31001"}});
    library.booking({.start = testNow(), .items = {"31002"}});
    library.chargedBooking(
        {.start = early, .end = end, .room = "H112", .deliver = true, .cleanupStaff = "Mbeki"});
    library.chargedBooking({.start = early, .end = end, .room = "M102", .cleanup = 5});
    library.chargedBooking({.start = early, .end = end, .items = {"31003"}});
    library.chargedBooking({.start = early, .end = end, .room = "H201", .deliver = true});
    library.chargedBooking({.start = early, .end = end, .room = "M103"});

    // The policy waits fifteen minutes for a return.
    EXPECT_THAT(problems(), UnorderedElementsAre("121", "122", "124"));
    setLibraryNow(testTime(0, 10, 1));
    EXPECT_THAT(problems(),
                UnorderedElementsAre("121", "122", "124", "124", "129", "130", "131", "132", "133"));
    EXPECT_THAT(round("1", "SCI").rows("BKERR"), IsEmpty());
}

TEST_F(Monitor, ReportsWhatADueBookingCannotHave) {
    const QDateTime soon = testTime(0, 11);
    library.chargedBooking({.start = testTime(0, 8),
                            .end = testTime(0, 9, 55),
                            .room = "M101",
                            .items = {"31004"},
                            .equipment = {"FILMP-01"}});
    library.booking({.start = soon, .room = "M101", .items = {"31004"}});
    library.booking({.start = soon, .titles = {"Metropolis"}, .equipmentTypes = {"FILMP"}});
    library.db().run(
        "INSERT INTO item_status SELECT id, ? FROM item WHERE barcode BETWEEN '31001' AND '31003'",
        library.id("item_status_type", "Missing"));
    library.booking(
        {.start = soon, .room = "H210", .deliver = true, .items = {"31017"}, .equipment = {"PROJ-05"}});
    library.booking({.start = soon.addSecs(60), .equipment = {"VCR-03"}});

    const auto like = [](const char* start) {
        return testing::Truly([start](const QString& problem) { return problem.startsWith(start); });
    };
    EXPECT_THAT(problems(),
                ElementsAre(like("107 M101"), "126 The General", "135 Metropolis", "136 ", like("176 H210"),
                            "177 The Gold Rush Damaged", "175 PROJ-05 In Maintenance"));
}

TEST_F(Monitor, AssignsWhatFallsDueOnceAndLeavesOpenWindowsValid) {
    const int first = library.booking({.start = testTime(0, 11, 30), .equipmentTypes = {"PROJ"}});
    const int second = library.booking({.start = testTime(0, 11, 30), .equipmentTypes = {"PROJ"}});
    const int later = library.booking({.start = testTime(0, 11, 31), .equipmentTypes = {"PROJ"}});
    const Message opened = current(first);

    round("1.49");
    EXPECT_THAT(assignedPieces(first), IsEmpty());
    round("1,5");
    library.signOn("viewer").ok("GECN", desk().append({{"DHRS", 9}, {"RHRS", 9}, {"PHRS", "1.5"}}));
    EXPECT_THAT(assignedPieces(first) + assignedPieces(second), ElementsAre("PROJ-01", "PROJ-02"));
    EXPECT_THAT(assignedPieces(later), IsEmpty());
    EXPECT_EQ(admin.send("CHKUPD", opened).status, Status::Ok);
}

TEST_F(Monitor, GivesUpUnclaimedBookingsByTheirDesksPolicyAndCountsThemOnce) {
    const int atMusic =
        library.booking({.start = testTime(0, 9, 31), .equipment = {"CDP-04"}, .desk = "MUSIC"});
    const int atMedia = library.booking({.start = testTime(-1, 9), .items = {"31001"}});

    EXPECT_THAT(cells(round("1", "MUSIC"), "BKERR", {"BKERR"}), ElementsAre("124"));
    setLibraryNow(testTime(0, 10, 1));
    EXPECT_THAT(round("1", "MUSIC").rows("BKERR"), IsEmpty());
    round("1", "MUSIC");
    round();
    EXPECT_EQ(library.status(atMusic), BookingStatus::Unclaimed);
    EXPECT_EQ(library.status(atMedia), BookingStatus::Open);
    EXPECT_EQ(library.db().one<int>("SELECT unclaimed_bookings FROM patron WHERE last_name = 'Abbott'"), 1);
}

TEST_F(Monitor, ListsOnlyTheOperatorsOwnDesks) {
    auto viewer = library.signOn("viewer");
    const Message request = desk()
                                .append(desk("MUSIC"))
                                .append({{"HRS", 1},
                                         {"DHRS", 1},
                                         {"RHRS", 1},
                                         {"PHRS", 1},
                                         {"STIME", "2025-03-12"},
                                         {"ETIME", "2025-03-13"}});
    for (const char* code : {"GECN", "DELD", "PICKD", "LIBSD", "GEPL", "GIPL"}) {
        EXPECT_EQ(viewer.send(code, request).status, Status::OperationFailed) << code;
        EXPECT_NE(admin.send(code, request).status, Status::OperationFailed) << code;
    }
}

TEST_F(Monitor, ADeliveryIsDueWithItsSetUpAndACleanupWithItsEnd) {
    library.booking(
        {.start = testTime(0, 11, 15), .room = "H110", .deliver = true, .setup = 15, .note = "due"});
    library.booking(
        {.start = testTime(0, 11, 16), .room = "H112", .deliver = true, .setup = 15, .note = "later"});
    library.chargedBooking({.start = testTime(0, 9), .room = "H201", .deliver = true, .note = "out"});
    library.chargedBooking({.start = testTime(0, 7), .room = "H205", .deliver = true, .note = "overdue"});
    library.booking({.room = "M101", .note = "scheduled"});

    EXPECT_THAT(cells(admin.ok("DELD", desk().add("HRS", 1)), "BOOKID", {"SCHCOM", "DOCL", "BKRES"}),
                UnorderedElementsAre("due 1 0", "out 1 99", "out 2 99", "overdue 2 999"));
}

TEST_F(Monitor, PickUpListsHoldWhatMustBeFetchedInThePeriod) {
    library.booking({.start = testTime(1, 0, 10),
                     .room = "M101",
                     .items = {"31004"},
                     .equipment = {"PROJ-01"},
                     .equipmentTypes = {"LAPTOP"},
                     .setup = 15});
    library.booking({.start = testTime(1, 0), .items = {"31001"}, .equipment = {"PROJ-02"}});
    library.chargedBooking({.items = {"31002"}, .equipment = {"PROJ-03"}});
    const auto period = [&](const QString& day) {
        return desk().append({{"STIME", day + " 00:00:00"}, {"ETIME", day + " 23:59:59"}});
    };

    EXPECT_THAT(cells(admin.ok("GEPL", period("2025-03-12")), "CNUM", {"PLN", "ENO", "EQBAR", "UTIME"}),
                ElementsAre("Abbott PROJ-01 50101 2025-03-12 23:55:00", "Abbott   2025-03-12 23:55:00"));
    EXPECT_THAT(cells(admin.ok("GIPL", period("2025-03-12")), "CNUM", {"MBIBT", "BNO", "BTYP"}),
                ElementsAre("The General 31004 Library Scheduled"));
    EXPECT_EQ(admin.send("GIPL", period("2025-03-14")).status, Status::NothingFound);
}
