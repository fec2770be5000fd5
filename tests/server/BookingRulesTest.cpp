// What the validations say of the sample's patrons, policies and calendars.

#include "server/BookingFixture.h"

namespace {

using enum Status;
using testing::ElementsAre;
using testing::IsEmpty;

class BookingRules : public BookingFixture {
protected:
    Reply validatePatron(const char* name, const char* group, bool onlyPicksUp = false) {
        return admin.send(
            "VALRP",
            {{"PID", library.patron(name)}, {"PGID", library.patronGroup(group)}, {"PUP", onlyPicksUp}});
    }
};

} // namespace

TEST(SampleBookings, EveryStatusIsThereTodayAndNothingIsBookedTwice) {
    TestLibrary library;
    EXPECT_THAT(library.db().all<int>("SELECT DISTINCT shown_status FROM booking_listing "
                                      "WHERE ?1 BETWEEN start_day AND end_day ORDER BY 1",
                                      libraryToday()),
                ElementsAre(0, 1, 2, 3, 4, 99, 999));
    EXPECT_FALSE(library.db().exists(R"(
        WITH held AS (SELECT id booking_id, 'room ' || room_id thing FROM booking
                UNION SELECT booking_id, 'item ' || item_id FROM booking_item
                UNION SELECT booking_id, 'equipment ' || equipment_id FROM booking_equipment)
        SELECT 1 FROM held x JOIN held y ON x.thing = y.thing AND x.booking_id < y.booking_id
                 JOIN booking a ON a.id = x.booking_id JOIN booking b ON b.id = y.booking_id
         WHERE a.status IN (0, 99) AND b.status IN (0, 99) AND a.held_from < b.held_until AND b.held_from < a.held_until)"));
}

TEST_F(BookingRules, APatronMustBeInGoodStandingAndARequesterWithinTheMaxima) {
    for (int day = 1; day <= 6; ++day)
        library.booking({.patron = "Xu", .start = testTime(day, 9)});
    for (int day = 1; day <= 5; ++day)
        library.booking({.patron = "Young", .start = testTime(day, 9)});

    const struct {
        const char* patron;
        Status asRequester;
        Status pickingUp;
        QStringList limit;
    } cases[] = {
        {"Sato", Ok, Ok},
        {"Young", Ok, Ok},
        {"Dunn", BarcodeNotActive, BarcodeNotActive},
        {"Okafor", BarcodeNotActive, Ok},
        {"Bell", PatronIdExpired, PatronIdExpired},
        {"Castillo", HoldMail, HoldMail},
        {"Xu", PatronOverLimits, Ok, {"1 5 6"}},
        {"Foster", PatronOverLimits, Ok, {"2 3 4"}},
        {"Grant", PatronOverLimits, Ok, {"3 5 6"}},
        {"Hughes", PatronOverLimits, Ok, {"4 3 4"}},
        {"Ellis", PatronOverLimits, Ok, {"5 25.00 215.50"}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.patron);
        const Reply reply = validatePatron(expected.patron, "UGRAD");
        EXPECT_EQ(reply.status, expected.asRequester);
        EXPECT_EQ(cells(reply, "VUF", {"VUF", "VD1", "VD2"}), expected.limit);
        EXPECT_EQ(validatePatron(expected.patron, "UGRAD", true).status, expected.pickingUp);
    }
    EXPECT_NE(validatePatron("Fairbanks", "UGRAD").fields.text("PPN"), "") << "also with a refusal";
}

TEST_F(BookingRules, PrivilegesAreThoseOfThePatronGroupElseTheDefault) {
    library.booking({.patron = "Sato"});
    const auto privileges = [&](int patronId, const char* group) {
        return cells(admin.ok("PATPRIV", {{"PGID", library.patronGroup(group)}, {"PID", patronId}}).fields,
                     {"ICNT", "ECNT", "BKM", "BCNT", "PVALD"});
    };
    EXPECT_EQ(privileges(library.patron("Sato"), "UGRAD"), "3 2 5 1 2060-06-30");
    EXPECT_EQ(privileges(library.patron("Abbott"), "FAC"), "-1 -1 -1 0 2060-06-30");
    EXPECT_EQ(privileges(0, "UGRAD"), "-1 -1 -1 0 ");
    EXPECT_EQ(admin.send("PATPRIV", {{"PGID", 1}, {"PID", library.patron("Bell")}}).status, PatronIdExpired);
}

TEST_F(BookingRules, EachRuleRaisesItsReasonFromATransactionThatOffersTheOverride) {
    const QDateTime fiveHours = testNow().addSecs(5 * 3600);
    const QDateTime fourDays = testNow().addDays(4);
    const struct {
        const char* code;
        BookingPlan plan;
        Status status;
        QStringList reasons;
    } cases[] = {
        {"VITMUSG", {.items = {"31001"}}, Ok},
        {"VITMUSG", {.items = {"31018"}}, ItemsRefused, {"152 Missing"}},
        {"VITMUSG", {.items = {"31051"}}, ItemsRefused, {"138 Videocassette"}},
        {"VITMUSG", {.patron = "Sato", .end = testNow().addDays(3), .items = {"31001"}}, Ok},
        {"VITMUSG", {.patron = "Sato", .end = fourDays, .items = {"31001"}}, ItemsRefused, {"154 DVD 3 D"}},
        {"VITMUSG", {.patron = "", .end = fourDays, .items = {"31009"}}, Ok},
        {"VITMUSG", {.titles = {"Sunrise"}}, ItemsRefused, {"162"}},
        {"VIUL", {.patron = "Sato", .items = {"31009"}}, ItemsRefused, {"156 16mm Film"}},
        {"VIUL", {.patron = "Sato", .items = {"31001", "31002", "31003"}}, Ok},
        {"VIUL", {.patron = "Sato", .items = {"31001", "31002", "31003", "31004"}}, ItemsRefused, {"119 3"}},
        {"VIUL", {.items = {"31051"}}, ItemsRefused, {"184 Videocassette"}},
        {"VEQUSG", {.equipment = {"PROJ-11"}}, EquipmentRefused, {"138 Data Projector"}},
        {"VEQUSG", {.equipment = {"DVDP-07"}}, NotInStorageRoom},
        {"VEQUSG", {.room = "M101", .equipment = {"DVDP-07"}}, Ok},
        {"VEQUSG", {.patron = "Sato", .equipmentTypes = {"PA"}}, EquipmentRefused, {"155 PA System"}},
        {"VEUL",
         {.patron = "Sato", .end = fourDays, .equipment = {"CAM-01"}},
         EquipmentRefused,
         {"153 Video Camera 3 D"}},
        {"VEUL", {.patron = "Sato", .equipmentTypes = {"CAM", "MIC", "TRIPOD"}}, EquipmentRefused, {"118 2"}},
        {"VALPLO", {.patron = "Sato", .items = {"31001"}, .equipment = {"PROJ-01"}}, Ok},
        {"VALPLO", {.patron = "Sato", .equipment = {"FILMP-01"}}, CannotPickUp, {"ETI Film Projector"}},
        {"VALPLO", {.items = {"31001", "31002"}, .desk = "HUM"}, CannotPickUp, {"MTID DVD"}},
        {"VALPLO", {.items = {"31001"}, .desk = "MUSIC"}, CannotPickUp, {"MTID DVD"}},
        {"VALDLO", {.patron = "Sato", .room = "H110", .equipment = {"FILMP-01"}}, Ok},
        {"VALDLO",
         {.patron = "Sato", .anyRoomAt = "HUM", .equipmentTypes = {"PA"}},
         CannotDeliver,
         {"ETI PA System"}},
        {"VALDLO", {.room = "X010", .items = {"31001"}}, CannotDeliver, {"MTID DVD"}},
        {"VALRMAVL", {.room = "M001"}, RoomRefused, {"104"}},
        {"VALLSL", {.room = "M101"}, Ok},
        {"VALLSL", {.room = "H210"}, ScheduledRoomQuestion, {"147 1 Needs Cleaning"}},
        {"VALLSL", {.room = "E122"}, ScheduledRoomQuestion, {"147 2 Closed for Repairs"}},
        {"VALLSL", {.patron = "Rossi", .room = "M120"}, ScheduledRoomQuestion, {"148"}},
        {"CRMTM", {.end = fiveHours, .room = "M110"}, Ok},
        {"CRMTM", {.patron = "Sato", .room = "M110"}, RoomRefused, {"156 Lecture Hall"}},
        {"CRMTM",
         {.patron = "Sato", .end = fiveHours, .room = "M101"},
         RoomRefused,
         {"188 Viewing Room 4 H"}},
        {"CRMTM", {.room = "X010"}, RoomRefused, {"138 Classroom", "184 Classroom"}},
        {"CRMTM", {.room = "U105"}, RoomRefused, {"138 Viewing Room"}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.code << ", case " << &expected - cases);
        const Reply reply = send(expected.code, expected.plan);
        EXPECT_EQ(reply.status, expected.status);
        EXPECT_EQ(cells(reply, "VUF", {"VUF", "MTY", "ETY", "BKPER", "BKINT", "BKSTS", "SMS"}) +
                      cells(reply, "VD1", {"VD1", "VD2"}),
                  expected.reasons);
    }
}

TEST_F(BookingRules, APoolHoldsOnlyWhatIsKeptInTheDesksPolicyGroup) {
    admin = library.signOn("admin", "MUSIC");
    EXPECT_THAT(cells(send("VEQUSG", {.equipmentTypes = {"FILMP"}}), "VUF", {"VUF"}), ElementsAre("163"));
    EXPECT_THAT(cells(send("VALIAVL", {.titles = {"Metropolis"}}), "VUF", {"VUF"}), ElementsAre("162"));
    EXPECT_EQ(send("VALEAVL", {.equipmentTypes = {"CDP", "CDP"}}).status, Ok);
    EXPECT_THAT(cells(send("VALEAVL", {.equipmentTypes = {"CDP", "CDP", "CDP"}}), "VUF", {"VUF"}),
                ElementsAre("160"));
}

TEST_F(BookingRules, MatrixEntriesRankByTypeAndThenByPatronGroup) {
    // Each entry has a longest booking of its own, and goes once it has been seen to hold.
    library.db().run("DELETE FROM item_matrix WHERE id <> 1");
    const server::Value dvd = library.mediaType("DVD");
    const server::Value faculty = library.patronGroup("FAC");
    const std::pair<server::Value, server::Value> ranking[] = {{dvd, faculty}, {dvd, {}}, {{}, faculty}, {}};
    for (int rank = 4; rank >= 1; --rank) {
        const int settings = library.db().insert(
            "item_settings", {{"name", QString::number(rank)}, {"can_pickup", true}, {"max_time", rank}});
        library.db().insert("item_matrix", {{"policy_group_id", library.id("policy_group", "Media Services")},
                                            {"media_type_id", ranking[rank - 1].first},
                                            {"patron_group_id", ranking[rank - 1].second},
                                            {"settings_id", settings}});
    }
    for (int rank = 1; rank <= 4; ++rank) {
        EXPECT_THAT(cells(send("VITMUSG", {.items = {"31001"}}), "VUF", {"BKPER"}),
                    ElementsAre(QString::number(rank)));
        library.db().run("DELETE FROM item_matrix WHERE id = (SELECT max(id) FROM item_matrix)");
    }
    EXPECT_EQ(send("VITMUSG", {.items = {"31001"}}).status, Ok);
}

TEST_F(BookingRules, ATermRunsToTheEndOfTheCalendarThatHoldsTheStart) {
    admin = library.signOn("admin", "MUSIC");
    const QDate lastDay =
        library.db().one<QDate>("SELECT last_day FROM calendar WHERE name = 'Current Term'");
    const auto until = [&](QDate day) {
        return send("VIUL", {.patron = "Rossi", .end = wallClock(day, QTime(12, 0)), .items = {"31031"}});
    };
    EXPECT_EQ(until(lastDay).status, Ok);
    EXPECT_THAT(cells(until(lastDay.addDays(1)), "VUF", {"VUF"}), ElementsAre("154"));
}

TEST_F(BookingRules, AStatusOfAPieceOrOfAGroupsMemberWarnsOrNeedsAnOverride) {
    library.db().run("UPDATE equipment SET group_id = ? WHERE number = 'VCR-03'",
                     library.equipment("VIDKIT-01"));
    const auto findings = [&](const char* number) {
        return cells(admin.send("VES", {{"EID", library.equipment(number)}}), "VD1", {"VD1", "VD2", "VD3"});
    };
    library.chargedBooking({.equipment = {"PROJ-01"}});
    EXPECT_THAT(findings("PROJ-01"), IsEmpty());
    EXPECT_THAT(findings("PROJ-05"), ElementsAre("2 PROJ-05 In Maintenance"));
    EXPECT_THAT(findings("VIDKIT-01"), ElementsAre("2 VCR-03 Damaged"));
    EXPECT_THAT(findings("DVDP-04"),
                ElementsAre("1 Equipment DVDP-04 has the status \"Needs Cleaning\". Needs Cleaning"));
}

TEST_F(BookingRules, StartAndEndMustFallIntoTheOpeningHours) {
    // Open 8 to 20, on Saturday 10 to 16. In 12 days there is a holiday, and then a day from 10 to 14.
    admin = library.signOn("admin", "MUSIC");
    const struct {
        QDateTime start;
        QDateTime end;
        QStringList reasons;
    } cases[] = {
        {testTime(1, 8), testTime(1, 20)},
        {testTime(2, 19), testTime(5, 8)},
        {testTime(13, 10), testTime(13, 14)},
        {testTime(1, 7, 59), testTime(1, 20, 1), {"169 800 start", "170 2000 end"}},
        {testTime(2, 20), testTime(3, 9), {"171 2000 start", "172 1000 end"}},
        {testTime(4, 10), testTime(4, 11), {"166 0 start", "166 0 end"}},
        {testTime(12, 10), testTime(13, 15), {"168 0 start", "168 0 end"}},
        {testTime(400, 10), testTime(401, 10), {"164 0 start", "165 0 end"}},
    };
    for (const char* code : {"CPUPTM", "CDELTM", "CRMTM"}) {
        for (const auto& expected : cases) {
            const Reply reply = send(code, {.start = expected.start, .end = expected.end, .desk = "MUSIC"});
            QStringList reasons;
            for (const Message& row : reply.rows("VUF"))
                reasons << cells(row, {"VUF", "DATE"}) + (row.text("STIME").isEmpty() ? " end" : " start");
            EXPECT_EQ(reasons, expected.reasons) << code;
            EXPECT_EQ(reply.status, reasons.isEmpty() ? Ok : CalendarConflict);
        }
    }

    library.db().run("UPDATE calendar_hours SET closes = 1440 WHERE weekday = 6");
    EXPECT_EQ(send("CPUPTM", {.start = testTime(3, 22), .end = testTime(4, 0)}).status, Ok)
        << "until midnight";
    library.db().run("DELETE FROM policy_calendar WHERE purpose = 'delivery'");
    EXPECT_EQ(send("CPUPTM", {}).status, Ok);
    EXPECT_EQ(send("CDELTM", {}).status, CalendarConflict);
}
