#include "protocol/BookingCodes.h"
#include "protocol/InventoryCodes.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Eq;
using testing::IsEmpty;
using testing::Not;

QStringList column(const Reply& reply, Tag idTag, Tag tag) {
    QStringList values;
    for (const Message& row : reply.rows(idTag))
        values.append(row.text(tag));
    return values;
}

void expectFields(const Reply& reply, const Message& expected) {
    for (const Field& field : expected.fields())
        EXPECT_EQ(reply.fields.text(field.tag).toStdString(), field.value.toStdString()) << field.tag;
}

/// The sample's inventory, with no bookings but those that a test makes.
class Inventory : public testing::Test {
protected:
    Inventory() { library.clearBookings(); }

    int eid(const char* number) { return library.equipment(number); }

    /// Tomorrow from 10 to 11; with a room, the equipment is the room's own.
    int book(const char* equipment, const char* room = nullptr) {
        const int id =
            library.db().insert("booking", {{"type", room ? BookingType::ScheduledRoom : BookingType::Pickup},
                                            {"desk_location_id", library.location("MEDIA")},
                                            {"location_id", library.location("MEDIA")},
                                            {"room_id", server::orNull(room ? library.room(room) : 0)},
                                            {"start_time", testTime(1, 10)},
                                            {"end_time", testTime(1, 11)}});
        library.db().insert(
            "booking_equipment",
            {{"booking_id", id}, {"equipment_id", eid(equipment)}, {"is_in_room", room != nullptr}});
        return id;
    }

    Status move(const char* equipment, const char* room) {
        return admin.send("ADDREQP", {{"EID", eid(equipment)}, {"RID", library.room(room)}}).status;
    }
    Reply member(std::string_view code, const char* piece, const char* group) {
        return admin.send(code, {{"EID", eid(piece)}, {"GRPID", eid(group)}});
    }
    QString roomOf(const char* equipment) {
        return library.db().one<QString>(
            "SELECT r.number FROM equipment e JOIN room r ON r.id = e.room_id WHERE e.id = ?",
            eid(equipment));
    }
    Reply lookUp(const char* barcode, LookupPurpose purpose = LookupPurpose::Any) {
        return admin.send("GETIBYB", {{"EPT", purpose}, {"BARORNO", 0}, {"BNO", barcode}});
    }

    TestLibrary library;
    TestConnection admin = library.signOn();
};

TEST_F(Inventory, ARoomComesBackAsItWasSaved) {
    const Message fields{{"RNO", "Ü1"}, {"RNM", "O'Neill"}, {"LOC", library.location("HUM")}, {"RCA", 12}};
    Message room = fields;
    room.add("RTI", library.roomType("Storage Room"));
    const int id =
        admin.ok("NEWROOMD", Message(room).add("RDI", 1).add("RDTL", "a").add("RDI", 2).add("RDTL", ""))
            .fields.number("RID");

    Reply read = admin.ok("GETRDTL", {{"RID", id}});
    expectFields(read, fields);
    expectFields(
        read,
        {{"STY", "Available"}, {"RST", "Y"}, {"CNM", "Ruth Calloway"}, {"CLN", "Media Center"}, {"UNM", ""}});
    EXPECT_THAT(column(read, "RDI", "RDTL"), ElementsAre("a", ""));

    admin.ok("UPDROOMD", room.add("RID", id));
    read = admin.ok("GETRDTL", {{"RID", id}});
    EXPECT_THAT(read.rows("RDI"), IsEmpty());
    expectFields(read, {{"UDT", toServerText(testNow())}});
}

TEST_F(Inventory, APieceComesBackAsItWasSaved) {
    const Message fields{{"BNO", "777"},        {"ENO", "PROJ-01"}, {"EMA", "a"},
                         {"EFO", "b"},          {"EMO", "c"},       {"ESN", "d"},
                         {"ESU", "e"},          {"EQVP", "19.99"},  {"EQVR", "0.29"},
                         {"EDP", "2024-02-29"}, {"ENM", ""},        {"RID", library.room("S001")}};
    const auto create = [&](const char* type) {
        return admin.send("NEWEQIPD", Message(fields).add("ETI", library.equipmentType(type)));
    };
    const Reply read = admin.ok("GETEDTL", {{"EID", create("Laptop").fields.text("EID")}});
    expectFields(read, fields);
    expectFields(read, {{"STY", "Not Charged"}, {"LOC", library.location("SCI")}, {"GRPNO", ""}});
    EXPECT_EQ(create("Video Kit").status, Status::MissingField);
}

TEST_F(Inventory, TheProbeChangesNothingAndTellsOfBookings) {
    TestConnection viewer = library.signOn("viewer");
    const Message probe{{"EID", eid("DVDP-07")}, {"RID", library.room("M101")}};
    EXPECT_EQ(viewer.send("ADDREQP", probe).status, Status::Ok);
    expectFields(admin.ok("GETEDTL", probe), {{"UDT", ""}});
    EXPECT_EQ(viewer.send("ADDREQP", {{"EID", eid("DVDP-07")}, {"RID", library.room("M102")}}).status,
              Status::OperationFailed);

    book("DVDP-07", "M101");
    EXPECT_EQ(viewer.send("ADDREQP", probe).status, Status::ScheduledInBookings);
}

TEST_F(Inventory, BookedEquipmentMovesOnlyOnceItsRoomsBookingsHaveLetItGo) {
    const int booking = book("DVDP-07", "M101");
    EXPECT_EQ(move("DVDP-07", "M102"), Status::ScheduledInBookings);
    EXPECT_EQ(admin
                  .send("UPDEQIPD", {{"EID", eid("DVDP-07")},
                                     {"ETI", library.equipmentType("DVD Player")},
                                     {"ENO", "DVDP-07"},
                                     {"RID", library.room("M102")}})
                  .status,
              Status::ScheduledInBookings);

    admin.ok("DLTEBFR", {{"EID", eid("DVDP-07")}});
    EXPECT_EQ(move("DVDP-07", "M102"), Status::Ok);
    EXPECT_EQ(library.db().one<int>("SELECT update_stamp FROM booking WHERE id = ?", booking), 2);
}

TEST_F(Inventory, WhatIsPromisedOrOutStaysWhereItIs) {
    book("DVDP-07", "M101");
    book("DVDP-07");
    EXPECT_EQ(admin.send("DLTEBFR", {{"EID", eid("DVDP-07")}}).status, Status::BookingsExist);
    EXPECT_EQ(admin.ok("GETCEB", {{"EID", eid("DVDP-07")}}).rows("BOOKID").size(), 2);

    book("PROJ-06");
    EXPECT_EQ(move("PRESKIT-01", "S001"), Status::ScheduledInBookings);

    library.db().run("UPDATE equipment_status SET status_type_id = ? WHERE equipment_id = ?",
                     EquipmentStatus::Charged, eid("CAM-01"));
    EXPECT_EQ(move("CAM-01", "S001"), Status::ScheduledInBookings);
}

TEST_F(Inventory, AGroupTakesItsMembersAlongAndIsWorthTheirSum) {
    expectFields(member("NEWGITM", "DVDP-05", "PRESKIT-01"), {{"MVL", "1826.00"}, {"EQVR", "1826.00"}});
    EXPECT_EQ(roomOf("DVDP-05"), "M001");
    EXPECT_EQ(move("PRESKIT-01", "H112"), Status::Ok);
    EXPECT_EQ(roomOf("DVDP-05"), "H112");
    EXPECT_THAT(column(admin.ok("GETREQP", {{"RID", library.room("H112")}}), "EID", "ENO"),
                ElementsAre("PRESKIT-01"));
    expectFields(member("REMGITM", "PROJ-06", "PRESKIT-01"), {{"MVL", "1122.00"}, {"BX", "N"}});
}

TEST_F(Inventory, ChangingABookedGroupSaysSoAndNeverBooksAPieceTwice) {
    book("PRESKIT-01");
    book("CDP-02");
    EXPECT_EQ(member("NEWGITM", "CDP-01", "PRESKIT-01").status, Status::GroupBookingsUpdated);
    EXPECT_EQ(member("NEWGITM", "CDP-02", "PRESKIT-01").status, Status::MemberAndGroupScheduled);

    for (const char* piece : {"PROJ-06", "LAPTOP-07"}) {
        const Reply removed = member("REMGITM", piece, "PRESKIT-01");
        EXPECT_EQ(removed.status, Status::BookingsExist);
        EXPECT_TRUE(removed.fields.flag("BX"));
    }
    EXPECT_THAT(column(admin.ok("GETGEQ", {{"EID", eid("PRESKIT-01")}}), "EID", "ENO"),
                ElementsAre("CDP-01"));

    EXPECT_EQ(member("AETGB", "PROJ-06", "PRESKIT-01").status, Status::Ok);
    EXPECT_EQ(admin.ok("GETCEB", {{"EID", eid("PROJ-06")}}).rows("BOOKID").size(), 1);
    book("LAPTOP-07");
    EXPECT_EQ(member("AETGB", "LAPTOP-07", "PRESKIT-01").status, Status::MemberAndGroupScheduled);
}

TEST_F(Inventory, AGroupWithAnyOtherStatusTakesNoMembers) {
    admin.ok("NEWEGSTS", {{"EID", eid("VIDKIT-01")}, {"SID", EquipmentStatus::InMaintenance}});
    EXPECT_EQ(member("NEWGITM", "CDP-01", "VIDKIT-01").status, Status::GroupStatusForbids);
}

TEST_F(Inventory, DeletesAreRefusedForTheReasonThatTheCheckGives) {
    book("DVDP-07", "M101");
    book("PRESKIT-01");
    const struct {
        const char* code;
        Tag tag;
        DeletableKind kind;
        int id;
        Status expected;
    } cases[] = {
        {"REMROOM", "RID", DeletableKind::Room, library.room("M101"), Status::RoomBooked},
        {"REMROOM", "RID", DeletableKind::Room, library.room("M102"), Status::RoomInUse},
        {"REMROOM", "RID", DeletableKind::Room, library.room("H205"), Status::Ok},
        {"REMEQIP", "EID", DeletableKind::Equipment, eid("DVDP-07"), Status::BookingsExist},
        {"REMEQIP", "EID", DeletableKind::Equipment, eid("PROJ-06"), Status::BookingsExist},
        {"REMEQIP", "EID", DeletableKind::Equipment, eid("VIDKIT-02"), Status::OperationFailed},
        {"REMEQIP", "EID", DeletableKind::Equipment, eid("PROJ-01"), Status::Ok},
        {"REMGRP", "EID", DeletableKind::Group, eid("PRESKIT-01"), Status::BookingsExist},
        {"REMGRP", "EID", DeletableKind::Group, eid("VIDKIT-01"), Status::Ok},
    };
    for (const auto& [code, tag, kind, id, expected] : cases) {
        EXPECT_EQ(admin.send("VERDELE", {{"VID", id}, {"VTY", kind}}).status, expected) << code << id;
        EXPECT_EQ(admin.send(code, {{tag, id}}).status, expected) << code << id;
    }
    expectFields(admin.ok("GETEDTL", {{"EID", eid("CAM-05")}}), {{"GRPID", ""}});
}

TEST_F(Inventory, WhatAGenericRequestCannotDoWithoutStaysInItsPool) {
    library.booking({.start = testTime(1, 10), .end = testTime(1, 11), .equipmentTypes = {"FILMP", "CDP"}});
    const Message onlyOne{{"EID", eid("FILMP-01")}};
    EXPECT_EQ(admin.send("REMEQIP", onlyOne).status, Status::BookingsExist);
    EXPECT_EQ(member("NEWGITM", "FILMP-01", "VIDKIT-01").status, Status::MemberAndGroupScheduled);
    EXPECT_EQ(move("FILMP-01", "H112"), Status::ScheduledInBookings);
    EXPECT_EQ(roomOf("FILMP-01"), "M001");

    EXPECT_EQ(move("FILMP-01", "S001"), Status::Ok) << "another store of the same desks";
    EXPECT_EQ(move("CDP-01", "H110"), Status::Ok) << "there are others";
    admin.ok("NEWEGSTS", Message(onlyOne).add("SID", library.id("equipment_status_type", "Missing")));
    EXPECT_EQ(admin.send("REMEQIP", onlyOne).status, Status::Ok);

    library.db().run("UPDATE room SET capacity = 999 WHERE number = 'H205'");
    library.booking({.anyRoomAt = "HUM", .seats = 999, .deliver = true});
    EXPECT_EQ(admin.send("REMROOM", {{"RID", library.room("H205")}}).status, Status::RoomBooked);
    EXPECT_EQ(admin.send("REMROOM", {{"RID", library.room("H112")}}).status, Status::Ok);
}

TEST_F(Inventory, BarcodesAreSharedAndOnlyOneOfARecordIsActive) {
    expectFields(lookUp("51201"), {{"SRCHCNT", 2}});
    expectFields(lookUp("59001"), {{"SRCHCNT", 1}});
    expectFields(lookUp("59001", LookupPurpose::GroupMember), {{"SRCHCNT", 0}});

    admin.ok("NEWEGBAR", {{"EID", eid("PROJ-01")}, {"BNO", "40017"}, {"BSI", BarcodeStatus::Active}});
    EXPECT_THAT(column(lookUp("40017"), "EID", "ENO"), ElementsAre("PROJ-01"));
    EXPECT_EQ(lookUp("50101").status, Status::BarcodeNotActive);
}

TEST_F(Inventory, StatusesRankByPriorityAndTheAutomaticOnesAreLeftAlone) {
    const Message status{{"EID", eid("CDP-01")}, {"SID", EquipmentStatus::InMaintenance}};
    admin.ok("REMEGSTS", status);
    admin.ok("NEWEGSTS", Message(status).add("SNO", "first"));
    admin.ok("NEWEGSTS", status);
    EXPECT_THAT(column(admin.ok("GETEGSTS", status), "SID", "SNO"), ElementsAre("first", ""));
    expectFields(admin.ok("GETEDTL", status), {{"STY", "In Maintenance"}});

    EXPECT_FALSE(admin.send("REMEGSTS", {{"EID", eid("CDP-01")}, {"SID", EquipmentStatus::NotCharged}}).ok());
    EXPECT_FALSE(
        admin.send("REMRMSTS", {{"RID", library.room("M101")}, {"SID", RoomStatus::Available}}).ok());
}

TEST_F(Inventory, ANoteIsThereUntilItIsRemoved) {
    const Message note{{"RID", library.room("M101")}, {"RNID", 1}};
    EXPECT_EQ(admin.send("GETRN", note).status, Status::NothingFound);
    admin.ok("AURNOTE", Message(note).add("MNO", " two\nlines"));
    expectFields(admin.ok("GETRN", note), {{"MNO", " two\nlines"}, {"ON", "Ruth Calloway"}});
    EXPECT_THAT(column(admin.ok("GETRNS", note), "RNID", "NX"), ElementsAre("Y", "N", "N", "N", "N", "N"));
    admin.ok("REMRN", note);
    EXPECT_EQ(admin.send("GETRN", note).status, Status::NothingFound);
}

TEST_F(Inventory, AFewFieldsOfAMaintenanceRecordLeaveTheOthersAlone) {
    const Message fields{
        {"EID", eid("CDP-01")}, {"MNO", "note"}, {"MDI", "2006-03-31"}, {"MDO", ""}, {"ENM", "2007-01-02"}};
    const QString id =
        admin.ok("NEWEMAINTD", Message(fields).add("MTI", 1).add("MCO", "a").add("MTI", 2).add("MCO", "b"))
            .fields.text("MID");
    admin.ok("UPDEMAINTD", {{"MID", id}, {"EID", eid("CDP-01")}, {"BNO", "1"}});

    const Reply read = admin.ok("GETMDTL", {{"MID", id}});
    expectFields(read, fields);
    EXPECT_THAT(column(read, "MDID", "MCO"), ElementsAre("a", "b"));
    EXPECT_THAT(column(admin.ok("GETMYER"), "MYE", "MYE"), Contains("2006"));
    EXPECT_THAT(column(admin.ok("GETMITM", {{"MSD", "2006-3-01"}, {"EID", 0}}), "MID", "MID"),
                ElementsAre(id, id));
    EXPECT_THAT(column(admin.ok("GETMITM", {{"MSD", "2006-3-01"}, {"EID", 0}}), "MID", "ON"),
                Each(Eq("Ruth Calloway")));
    EXPECT_THAT(admin.ok("GETMITM", {{"MSD", "2006-04-01"}, {"EID", 0}}).rows("MID"), IsEmpty());
    EXPECT_THAT(admin.ok("GETMITM", {{"MSD", "2006-03-01"}, {"EID", eid("CDP-02")}}).rows("MID"), IsEmpty());
}

TEST_F(Inventory, CandidatesLeaveOutWhatTheAskerCannotTake) {
    const auto projectors = [&](std::string_view code, Message asker) {
        return column(admin.ok(code, asker.add("ETI", library.equipmentType("Data Projector"))), "EID",
                      "ENO");
    };
    EXPECT_THAT(projectors("GETNGRPE", {}), testing::AllOf(Contains("PROJ-12"), Not(Contains("PROJ-06"))));
    EXPECT_THAT(projectors("GETNGRPE", {{"RID", library.room("M110")}}), Not(Contains("PROJ-12")));
    EXPECT_THAT(projectors("GETNGRPE", {{"EQIR", "N"}}), Not(Contains("PROJ-12")));
    EXPECT_THAT(projectors("GETGRPE", {{"EID", eid("PRESKIT-01")}}), ElementsAre("PROJ-07"));
}

} // namespace
