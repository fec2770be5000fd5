// What bookings hold, and saving them.

#include "server/availability/Availability.h"

#include "server/BookingFixture.h"

#include <random>

namespace {

using enum Status;
using testing::ElementsAre;

class Availability : public BookingFixture {
protected:
    Status save(const BookingPlan& plan) { return send("NEWBK", plan).status; }

    /// The plan, for tomorrow between two full hours.
    static BookingPlan between(int from, int until, BookingPlan plan) {
        plan.start = testTime(1, from);
        plan.end = testTime(1, until);
        return plan;
    }

    static Message ranges(std::initializer_list<std::pair<QDateTime, QDateTime>> times) {
        Message fields;
        for (const auto& [start, end] : times)
            fields.add("STIME", toServerText(start)).add("ETIME", toServerText(end));
        return fields;
    }
};

} // namespace

TEST_F(Availability, ABookingHoldsFromSetUpToCleanUpAndTheEndIsExclusive) {
    library.booking(between(
        10, 12, {.room = "H110", .items = {"31001"}, .equipment = {"PROJ-01"}, .setup = 60, .cleanup = 60}));
    const std::pair<BookingPlan, Status> things[] = {{{.room = "H110"}, RoomRefused},
                                                     {{.items = {"31001"}}, ItemsRefused},
                                                     {{.equipment = {"PROJ-01"}}, EquipmentRefused}};
    for (auto [thing, refusal] : things) {
        EXPECT_EQ(save(between(8, 10, thing)), refusal);
        EXPECT_EQ(save(between(12, 14, thing)), refusal);
        EXPECT_EQ(save(between(8, 9, thing)), Ok);
        EXPECT_EQ(save(between(13, 14, thing)), Ok);
        thing.setup = 1;
        EXPECT_EQ(save(between(14, 15, thing)), refusal);
    }
}

TEST_F(Availability, TheValidationsCountSetUpAndCleanUpAsTheSaveDoes) {
    BookingPlan plan = between(10, 12, {.room = "H110", .items = {"31001"}, .equipment = {"PROJ-01"}});
    library.booking(plan);
    plan = between(13, 14, plan);
    for (const auto& [code, taken] : {std::pair("VALRMAVL", "107"), {"VALIAVL", "158"}, {"VALEAVL", "159"}}) {
        plan.setup = 45;
        EXPECT_EQ(send(code, plan).status, Ok) << code;
        plan.setup = 61;
        EXPECT_THAT(cells(send(code, plan), "VUF", {"VUF"}), ElementsAre(taken, "187"));
    }
}

TEST_F(Availability, TheBlockIntervalRefusesAndTheWarningIntervalWarns) {
    // The music library blocks 15 minutes and warns within 30.
    admin = library.signOn("admin", "MUSIC");
    const BookingPlan first =
        between(10, 12, {.room = "U105", .items = {"31031"}, .equipment = {"CDP-04"}, .desk = "MUSIC"});
    library.booking(first);
    const auto reasons = [&](const char* code, int minutesAfter) {
        BookingPlan next = first;
        next.start = first.end.addSecs(minutesAfter * 60);
        next.end = testTime(1, 14);
        return cells(send(code, next), "VUF", {"VUF", "IM", "EID"}).join(u',');
    };
    const std::tuple<const char*, QString, QString> checks[] = {
        {"VALRMAVL", "107", "187"},
        {"VALIAVL", "158", "187 1031"},
        {"VALEAVL", "159", QStringLiteral("187 %1").arg(library.equipment("CDP-04"))}};
    for (const auto& [code, taken, near] : checks) {
        EXPECT_EQ(reasons(code, 14), taken + u',' + near);
        EXPECT_EQ(reasons(code, 15), near);
        EXPECT_EQ(reasons(code, 30), "");
    }
    EXPECT_EQ(reasons("NEWBK", 14), "107");
    EXPECT_EQ(reasons("NEWBK", 15), "");
}

TEST_F(Availability, TheReportSaysWhatIsInTheWay) {
    const int taken = library.booking(between(9, 11, {.items = {"31004"}, .equipment = {"FILMP-01"}}));
    const QString theirs = "2025-03-13 09:00:00 2025-03-13 11:00:00 " + library.confirmationNumber(taken);
    const QString ours = "2025-03-13 10:00:00 2025-03-13 12:00:00  1 1";
    const auto report = [&](const char* code, const BookingPlan& plan) {
        const Reply reply = send(code, between(10, 12, plan));
        return cells(reply, "VUF", {"VUF"}).first() + u' ' +
               cells(reply, "CNUM",
                     {"TITL", "IM", "ETY", "ENO", "BNO", "STIME", "ETIME", "CNUM", "VD1", "VD2"})
                   .join(u',');
    };
    EXPECT_EQ(report("VITMUSG", {.items = {"31004"}}), "158 The General 1004 " + theirs);
    EXPECT_EQ(report("VALIAVL", {.titles = {"The General"}}), "161 The General 0 " + ours);
    EXPECT_EQ(report("VEQUSG", {.equipment = {"FILMP-01"}}), "159 Film Projector FILMP-01 50701 " + theirs);
    EXPECT_EQ(report("VALEAVL", {.equipmentTypes = {"FILMP"}}), "160 Film Projector   " + ours);

    EXPECT_EQ(send("VALIAVL", between(10, 12, {.items = {"31004"}}), {{"BOOKID", taken}}).status, Ok)
        << "a booking is not in its own way";
}

TEST_F(Availability, AGroupHoldsItsMembersAndABookedMemberBlocksItsGroup) {
    EXPECT_EQ(save({.equipment = {"PRESKIT-01"}}), Ok);
    EXPECT_EQ(save({.equipment = {"PROJ-06"}}), EquipmentRefused);
    EXPECT_EQ(save({.equipment = {"PROJ-07"}}), Ok);
    EXPECT_EQ(save({.equipment = {"LAPTOP-08"}}), Ok);
    EXPECT_EQ(save({.equipment = {"PRESKIT-02"}}), EquipmentRefused);
    EXPECT_EQ(save({.equipmentTypes = {"PRESKIT"}}), EquipmentRefused);

    EXPECT_EQ(save({.equipmentTypes = {"VIDKIT", "VIDKIT"}}), Ok);
    EXPECT_EQ(save({.equipment = {"MIC-05"}}), EquipmentRefused) << "both kits are promised";
}

TEST_F(Availability, APoolIsUsedUpByItsPeakAndMustKeepAUnitForTheWholeTime) {
    const BookingPlan anyOfTwo{.equipmentTypes = {"SLIDEP"}};
    EXPECT_EQ(save(between(8, 9, anyOfTwo)), Ok);
    EXPECT_EQ(save(between(9, 10, anyOfTwo)), Ok);
    EXPECT_EQ(save(between(8, 10, anyOfTwo)), Ok) << "three requests, but never more than two at once";
    EXPECT_EQ(save(between(9, 11, anyOfTwo)), EquipmentRefused);
    EXPECT_EQ(save(between(9, 11, {.equipment = {"SLIDEP-01"}})), EquipmentRefused);

    EXPECT_EQ(save(between(14, 15, {.equipment = {"SLIDEP-01"}})), Ok);
    EXPECT_EQ(save(between(15, 16, {.equipment = {"SLIDEP-02"}})), Ok);
    EXPECT_EQ(save(between(14, 16, anyOfTwo)), EquipmentRefused);
}

TEST_F(Availability, OverlappingPoolsMakeRoomForEachOther) {
    // The viewing rooms seat 4, 6 and 12.
    const auto viewingRoom = [](int seats) {
        return BookingPlan{.anyRoomAt = "MEDIA", .roomType = "VIEW", .seats = seats};
    };
    const int first = library.booking(viewingRoom(5));
    EXPECT_EQ(save(viewingRoom(6)), Ok);
    EXPECT_EQ(save(viewingRoom(10)), RoomRefused);
    EXPECT_EQ(save({.room = "M103"}), RoomRefused);
    EXPECT_EQ(save(viewingRoom(0)), Ok);
    EXPECT_THAT(cells(admin.ok("CBK", {{"BOOKID", first}}), "ASGN", {"DESC"}),
                ElementsAre("M102 - Viewing Room B"));

    // Two titles share their only disc.
    EXPECT_EQ(save({.titles = {"The Great Train Robbery"}}), Ok);
    EXPECT_EQ(save({.titles = {"Le Voyage dans la Lune"}}), ItemsRefused);
    EXPECT_EQ(save({.items = {"31019"}}), ItemsRefused);
}

TEST_F(Availability, ARoomsOwnEquipmentGoesWithItAndMeetsOneRequestForItsType) {
    const Reply reply =
        send("NEWBK", {.room = "M102", .items = {"31001"}, .equipmentTypes = {"DVDP"}, .players = {"DVDP"}},
             {{"EID", library.equipment("PROJ-12")}, {"EQIR", true}});
    EXPECT_EQ(reply.status, SatisfiedByRoom);
    EXPECT_THAT(library.db().all<QString>(R"(
                    SELECT ifnull(e.number, 'any') || ' ' || is_in_room || ifnull(' for ' || m.code, '')
                      FROM booking_equipment l LEFT JOIN equipment e ON e.id = equipment_id
                      LEFT JOIN media_type m ON m.id = media_type_id ORDER BY l.id)"),
                ElementsAre("DVDP-08 1 for DVD", "any 0", "VCR-04 1"));
    EXPECT_EQ(save({.equipment = {"DVDP-07"}}), NotInStorageRoom);
}

TEST_F(Availability, SeveralRangesAreSavedAllOrNone) {
    const BookingPlan room{.start = testTime(3, 9), .room = "M101"};
    EXPECT_EQ(send("NEWBK", room, ranges({{testTime(3, 10), testTime(3, 12)}})).status, RangesOverlap);
    library.booking(room);
    const Message earlier = ranges({{testTime(1, 9), testTime(1, 10)}, {testTime(1, 10), testTime(1, 11)}});
    const Reply refused = send("NEWBK", room, earlier);
    EXPECT_EQ(refused.status, RoomRefused);
    EXPECT_TRUE(refused.rows("BOOKID").isEmpty());
    EXPECT_EQ(bookingCount(), 1);
    EXPECT_EQ(send("NEWBK", {.room = "M101"}, earlier).rows("BOOKID").size(), 3);
}

TEST_F(Availability, AnUpdateReplacesTheBookingUnlessAnotherDeskWasFaster) {
    const int id = library.booking({.items = {"31001"}});
    library.booking({.items = {"31003"}});
    const Message read = current(id);

    EXPECT_EQ(send("UPDBK", {.items = {"31003"}}, read).status, ItemsRefused);
    EXPECT_EQ(save({.items = {"31001"}}), ItemsRefused) << "a refused update leaves the booking as it was";
    EXPECT_EQ(admin.send("CHKUPD", read).status, Ok);

    const Reply updated = send("UPDBK", {.start = testTime(1, 9), .items = {"31002"}},
                               ranges({{testNow(), testTime(0, 11)}}).append(read));
    ASSERT_EQ(updated.rows("BOOKID").size(), 2);
    EXPECT_EQ(cells(updated.rows("BOOKID").first(), {"BOOKID", "STAMP"}),
              cells(current(id), {"BOOKID", "STAMP"}));
    EXPECT_EQ(save({.items = {"31001"}}), Ok);
    EXPECT_EQ(admin.send("CHKUPD", read).status, BookingChanged);
    EXPECT_EQ(send("UPDBK", {}, read).status, BookingChanged);

    admin.ok("CBK", {{"BOOKID", id}});
    EXPECT_EQ(send("UPDBK", {}, current(id)).status, BookingChanged);
}

TEST_F(Availability, MakingABookingAdministrativeTakesTheRightButKeepingOrCopyingOneDoesNot) {
    const int administrative = library.booking({.patron = ""});
    const int ordinary = library.booking({});
    admin = library.signOn("desk");
    EXPECT_EQ(save({.patron = ""}), OperationFailed);
    EXPECT_EQ(send("NEWBK", {.patron = ""}, {{"COPYOF", ordinary}}).status, OperationFailed);
    EXPECT_EQ(send("UPDBK", {.patron = ""}, current(ordinary)).status, OperationFailed);
    EXPECT_EQ(send("NEWBK", {.patron = ""}, {{"COPYOF", administrative}}).status, Ok);
    EXPECT_EQ(send("UPDBK", {.patron = ""}, current(administrative)).status, Ok);
}

TEST_F(Availability, AnUpdateMakesFurtherBookingsOnlyWithTheRightToAddThem) {
    const int booking = library.booking({});
    library.db().run("DELETE FROM security_profile_privilege WHERE privilege = 'BKADD'");
    admin = library.signOn();
    const Message another = ranges({{testTime(2, 9), testTime(2, 10)}});
    EXPECT_EQ(send("UPDBK", {}, current(booking).append(another)).status, OperationFailed);
    EXPECT_EQ(send("UPDBK", {}, current(booking)).status, Ok);
}

TEST_F(Availability, ABookingFarAwayIsSeenWhereItsHandlingTheBlockIntervalOrAPoolReachTheSave) {
    // Four weeks on, far from what else is booked. Set-up and clean-up of ten hours reach the night.
    const auto day = [](int days, int from, int until, BookingPlan plan) {
        plan.start = testTime(days, from);
        plan.end = testTime(days, until);
        return plan;
    };
    library.booking(day(28, 12, 13, {.room = "H110", .setup = 600, .cleanup = 600}));
    EXPECT_EQ(save(day(28, 2, 3, {.room = "H110"})), RoomRefused) << "its set-up";
    EXPECT_EQ(save(day(28, 22, 23, {.room = "H110"})), RoomRefused) << "its clean-up";
    EXPECT_EQ(save(day(27, 22, 23, {.room = "H110"})), Ok);

    // The music library blocks 15 minutes.
    admin = library.signOn("admin", "MUSIC");
    library.booking(day(35, 10, 12, {.room = "U105", .desk = "MUSIC"}));
    BookingPlan after = day(35, 12, 13, {.room = "U105", .desk = "MUSIC"});
    after.start = after.start.addSecs(10 * 60);
    EXPECT_EQ(save(after), RoomRefused) << "the block interval";
    after.start = after.start.addSecs(5 * 60);
    EXPECT_EQ(save(after), Ok);

    // A request for either of two slide projectors over three days needs one of them for all of that
    // time. The other one is taken on the last day, far from the save on the first.
    admin = library.signOn("admin", "MEDIA");
    BookingPlan three = day(40, 9, 17, {.equipmentTypes = {"SLIDEP"}});
    three.end = three.end.addDays(2);
    library.booking(three);
    library.booking(day(42, 15, 16, {.equipment = {"SLIDEP-01"}}));
    EXPECT_EQ(save(day(40, 9, 10, {.equipment = {"SLIDEP-02"}})), EquipmentRefused);
    EXPECT_EQ(save(day(39, 9, 10, {.equipment = {"SLIDEP-02"}})), Ok);

    // A booking that holds its room for three weeks, with short ones of that room on either side; and
    // one charged a week before its start, which holds from the charge.
    BookingPlan long_ = day(50, 9, 17, {.room = "H110"});
    long_.end = long_.end.addDays(20);
    library.booking(long_);
    library.booking(day(49, 9, 10, {.room = "H110"}));
    library.booking(day(71, 9, 10, {.room = "H110"}));
    EXPECT_EQ(save(day(66, 12, 13, {.room = "H110"})), RoomRefused) << "the long one";
    const int early = library.booking(day(80, 9, 10, {.equipment = {"PROJ-03"}}));
    library.db().run("UPDATE booking SET status = 99, charged_at = ? WHERE id = ?", testTime(73, 9), early);
    EXPECT_EQ(save(day(75, 9, 10, {.equipment = {"PROJ-03"}})), EquipmentRefused) << "charged early";
    EXPECT_EQ(save(day(72, 9, 10, {.equipment = {"PROJ-03"}})), Ok);
}

TEST_F(Availability, WhatIsReadForATimeAnswersAsReadingEveryClaimWould) {
    // Bookings of rooms, pieces, types, copies and titles at random, some of them days long, with
    // set-up and clean-up, made at two desks of different block intervals, some charged hours or days
    // before they start. Every question is asked of what is read for its time, and again with every
    // claim of the months around it read.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };
    const QStringList rooms{"H110", "M110"};
    const QStringList pieces{"SLIDEP-01", "SLIDEP-02", "PROJ-03", "PROJ-04"};
    for (int n = 0; n < 120; ++n) {
        BookingPlan plan;
        plan.start = testTime(2 + pick(10), 6 + pick(12), 15 * pick(4));
        plan.end = pick(8) == 0 ? plan.start.addDays(1 + pick(4)) : plan.start.addSecs(1800 * (1 + pick(12)));
        plan.setup = pick(3) == 0 ? 15 * pick(40) : 0;
        plan.cleanup = pick(3) == 0 ? 15 * pick(40) : 0;
        if (pick(3) == 0)
            plan.desk = "MUSIC";
        switch (pick(6)) {
        case 0: plan.room = rooms[pick(2)]; break;
        case 1: plan.anyRoomAt = "MEDIA"; break;
        case 2: plan.equipment = {pieces[pick(4)]}; break;
        case 3: plan.equipmentTypes = {pick(2) ? "SLIDEP" : "PROJ"}; break;
        case 4: plan.items = {pick(2) ? "31004" : "31001"}; break;
        default: plan.titles = {"The General"}; break;
        }
        try {
            const int id = library.booking(plan);
            if (pick(6) == 0)
                library.db().run("UPDATE booking SET status = 99, charged_at = ? WHERE id = ?",
                                 plan.start.addSecs(-3600 * (1 + pick(60))), id);
        } catch (const std::exception&) {
            // What is taken already is simply not booked.
        }
    }
    std::vector<server::Want> wants{server::RoomWant{.locationId = library.location("MEDIA")},
                                    server::ItemWant{.itemId = library.item("31004")},
                                    server::ItemWant{.itemId = library.item("31001")},
                                    server::ItemWant{.bibId = library.bib("The General")}};
    for (const QString& room : rooms)
        wants.push_back(server::RoomWant{.roomId = library.room(room)});
    for (const QString& piece : pieces) {
        const int id = library.equipment(piece);
        wants.push_back(server::EquipmentWant{.equipmentId = id});
        wants.push_back(server::EquipmentWant{
            .typeId = library.db().one<int>("SELECT equipment_type_id FROM equipment WHERE id = ?", id)});
    }
    int taken = 0;
    for (int n = 0; n < 1500; ++n) {
        const server::Seconds from = server::toSeconds(testTime(1 + pick(13), pick(24), 15 * pick(4)));
        const server::Span held{from, from + 900 * (1 + pick(pick(5) == 0 ? 400 : 16))};
        const server::Want& want = wants[pick(static_cast<int>(wants.size()))];
        const int desk = library.location(pick(2) ? "MEDIA" : "MUSIC");
        server::Availability narrow(library.db(), {.deskId = desk});
        server::Availability everything(library.db(), {.deskId = desk});
        everything.expect({held.from - 100 * server::kDay, held.until + 100 * server::kDay});
        const auto isTaken = [&](server::Availability& availability) {
            return availability.check(want, held).has_value() ||
                   availability.rival(want, held, 3600).has_value();
        };
        bool expected = false;
        bool answered = false;
        library.db().read([&] {
            expected = isTaken(everything);
            answered = isTaken(narrow);
        });
        taken += expected;
        ASSERT_EQ(answered, expected) << "question " << n;
    }
    EXPECT_GT(taken, 300) << "the bookings stand in the way of many questions";
}
