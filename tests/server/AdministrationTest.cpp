#include "server/policy/DeskPolicy.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using enum Status;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class Administration : public testing::Test {
protected:
    QStringList listed(std::string_view code, const Message& request, Tag tag, Tag group = "ID") {
        QStringList values;
        for (const Message& row : admin.ok(code, request).rows(group))
            values << row.text(tag);
        return values;
    }

    QStringList usersOf(std::string_view deleteCode, int id) {
        const Reply reply = admin.send(deleteCode, {{"ID", id}});
        EXPECT_EQ(reply.status, InUse) << deleteCode;
        QStringList tables;
        for (const Message& row : reply.rows("IU"))
            tables << row.text("IU");
        return tables;
    }

    TestLibrary library;
    TestConnection admin = library.signOn("admin", "");
    const int group = library.id("policy_group", "Media Services");
    const int music = library.id("policy_group", "Music Library");
};

TEST_F(Administration, RefusesWhatIsTakenStaleOrMalformed) {
    const int projector = library.equipmentType("Data Projector");
    const int supervisor = library.id("security_profile", "Supervisor");
    const int ugrad = library.patronGroup("UGRAD");
    const int dvd = library.mediaType("DVD");
    const auto roomSettings = [](const QString& name, int period, const char* unit) {
        return Message{{"SN", name}, {"CB", "Y"}, {"BP", period}, {"BI", unit}};
    };
    Message takenLocation{{"PI", music}, {"LI", library.location("MEDIA")}};
    takenLocation.append(admin.ok("GetMSPolLoc", {{"PI", group}, {"LI", library.location("MEDIA")}}).fields);

    const struct {
        const char* code;
        Message request;
        Status status;
    } cases[] = {
        {"AddMSEqTyp", {{"TC", "NEW"}, {"TD", "data PROJECTOR"}, {"GF", "N"}}, DuplicateName},
        {"AddMSEqTyp", {{"TC", "proj"}, {"TD", "Beamer"}, {"GF", "N"}}, DuplicateCode},
        {"AddMSEqTyp", {{"TC", "ELEVENCHARS"}, {"TD", "Beamer"}, {"GF", "N"}}, MissingField},
        {"UpdMSEqTyp", {{"ID", projector}, {"TC", "PROJ"}, {"TD", "Laptop"}, {"GF", "N"}}, DuplicateName},
        {"UpdMSEqTyp", {{"ID", projector}, {"TC", "PROJ"}, {"TD", "Beamer"}, {"GF", "Y"}}, MissingField},
        {"UpdMSEqTyp", {{"ID", projector}, {"TC", "PROJ"}, {"TD", "Data Projector"}, {"GF", "N"}}, Ok},
        {"UpdMSMntTyp", {{"ID", 9999}, {"TC", "X"}, {"TD", "Gone"}}, OperationFailed},
        {"AddMSOper", {{"OI", "desk"}, {"ID", supervisor}}, DuplicateName},
        {"UpdMSOper", {{"OI", "desk"}, {"ID", 9999}}, OperationFailed},
        {"DelMSOper", {{"OI", "nodesk"}}, OperationFailed},
        {"AddMSPolLoc", takenLocation, DuplicateName},
        {"UpdMSPolLoc", takenLocation, OperationFailed},
        {"AddMSPCal", {{"PI", group}, {"CI", library.id("calendar", "Current Term")}}, DuplicateName},
        {"AddMSPCal", {{"PI", music}, {"CI", 9999}}, OperationFailed},
        {"AddMSPRR", {{"PI", group}, {"ID", 0}, {"RS", "N"}, {"CD", "N"}}, DuplicateName},
        {"DelMSPRR", {{"PI", group}, {"ID", 0}}, OperationFailed},
        {"UpdMSItmEq", {{"PI", group}, {"MI", dvd}, {"ID", 9999}, {"PR", 1}}, OperationFailed},
        {"AddMSRoomM", {{"SR", 1}, {"PR", group}, {"TR", 0}, {"PG", ugrad}}, DuplicateName},
        {"AddMSRoomM", {{"SR", 1}, {"PR", group}, {"TR", 0}, {"PG", 0}}, Ok},
        {"DelMSRoomM", {{"ID", 1}}, OperationFailed},
        {"DelMSRoom", {{"ID", 1}}, OperationFailed},
        {"AddMSRoom", roomSettings("four hours", 4, "H"), DuplicateName},
        {"AddMSRoom", roomSettings("Long", 1000, "H"), MissingField},
        {"AddMSRoom", roomSettings("Weeks", 4, "W"), MissingField},
        {"GetMSRoom", {{"ID", 0}}, OperationFailed},
        {"GetMSItem", {{"ID", 0}}, Ok},
    };
    int number = 0;
    for (const auto& [code, request, status] : cases) {
        SCOPED_TRACE(++number);
        EXPECT_EQ(admin.send(code, request).status, status) << code;
    }

    EXPECT_EQ(listed("GetMSItmEq", {{"PI", group}, {"MI", dvd}}, "ID").size(), 3)
        << "a refusal changes nothing";
    EXPECT_NO_THROW(library.signOn("desk"));
}

TEST_F(Administration, WhatIsSavedReachesTheBookingRulesInItsOwnUnit) {
    using namespace server;
    /// Saves the record with the changes, which are written "TAG=value TAG=value".
    const auto change = [&](const char* get, const char* update, Message request, const QString& changes) {
        const Message stored = admin.ok(get, request).fields;
        for (const QString& each : changes.split(u' '))
            request.add(each.section(u'=', 0, 0).toStdString(), each.section(u'=', 1));
        for (const Field& field : stored.fields()) {
            if (!request.has(field.tag))
                request.add(field.tag, field.value);
        }
        admin.ok(update, request);
    };
    const Message defaultRule{{"PI", group}, {"ID", 0}};
    const int hall = library.location("HUM");
    change("GetMSPolSet", "UpdMSPolSet", {{"ID", group}},
           "PN=Media WI=3 WIS=H BI=4 BIS=M CWI=5 CWS=D CU=6 OW=7");
    change("GetMSPolLoc", "UpdMSPolLoc", {{"PI", group}, {"LI", hall}}, "BD=N PP=Y DT=8 RT=9");
    change("GetMSPPR", "UpdMSPPR", defaultRule,
           "EP=2 EI=H BL=Y BM=1250 OL=Y OM=11 IL=N IM=12 EL=Y EM=13 LL=Y LM=14 CL=Y CM=15 UL=Y UM=16");
    change("GetMSPRR", "UpdMSPRR", defaultRule, "RS=N CD=Y");
    change("GetMSPER", "UpdMSPER", defaultRule, "ST=17 CT=18");
    change("GetMSRoom", "UpdMSRoom", {{"ID", 1}}, "SN=Default CB=N BP=19 BI=H");
    change("GetMSEquip", "UpdMSEquip", {{"ID", 1}}, "SN=Default CD=N CP=Y BPM=20 BI=D FI=M");

    const DeskPolicy policy(library.db(), library.location("MEDIA"));
    const int faculty = library.patronGroup("FAC");
    const int classroom = library.roomType("Classroom");
    const int laptop = library.equipmentType("Laptop");
    EXPECT_THAT((QList{policy.warningInterval, policy.blockInterval, policy.chargeWarning,
                       policy.cancelUnclaimed, policy.overdueWarning}),
                ElementsAre(3 * kHour, 4 * kMinute, 5 * kDay, 6 * kMinute, 7 * kMinute));
    EXPECT_TRUE(policy.isPickupPoint(hall));
    EXPECT_THAT(policy.locationTimes(hall), FieldsAre(8, 9));
    EXPECT_THAT(policy.patronRule(faculty), FieldsAre(2 * kHour, 1250, 11, kNoLimit, 13, 14, 15, 16));
    EXPECT_FALSE(policy.roomTypeServes(classroom, BookingType::ScheduledRoom));
    EXPECT_TRUE(policy.roomTypeServes(classroom, BookingType::Delivery));
    EXPECT_THAT(policy.equipmentTimes(laptop), FieldsAre(17, 18));
    EXPECT_THAT(policy.roomTerms(classroom, faculty), FieldsAre(1, false, FieldsAre(19, "H")));
    EXPECT_THAT(policy.equipmentTerms(laptop, faculty), FieldsAre(1, false, true, FieldsAre(20, "D")));
}

TEST_F(Administration, NamesTheTablesThatKeepARecordFromBeingDeleted) {
    EXPECT_THAT(usersOf("DelMSRmTyp", library.roomType("Storage Room")),
                ElementsAre("Room", "Room Type Rule"));
    EXPECT_THAT(usersOf("DelMSItmTyp", library.mediaType("DVD")), Contains("Item"));
    EXPECT_THAT(usersOf("DelMSRoom", library.id("room_settings", "Four Hours")), ElementsAre("Room Matrix"));
    EXPECT_THAT(usersOf("DelMSPolGrp", music), ElementsAre("Policy Location"));

    admin.ok("DelMSPolLoc", {{"PI", music}, {"LI", library.location("MUSIC")}});
    admin.ok("DelMSPolGrp", {{"ID", music}});
    EXPECT_THAT(listed("LstMSPolALoc", {}, "LN"), ElementsAre("Music Library", "Off-site Annex"));
    EXPECT_THAT(listed("LstMSRoomA", {{"ID", library.id("room_settings", "Four Hours")}}, "POL"),
                ElementsAre("Media Services"));
}

TEST_F(Administration, DeletingAProfileReleasesItsOperators) {
    const int profile = library.id("security_profile", "Desk Staff");
    EXPECT_THAT(listed("LstMSSecProA", {{"ID", profile}}, "OI", "OI"), ElementsAre("desk"));

    admin.ok("DelMSSecPro", {{"ID", profile}});

    EXPECT_THAT(library.signOn("desk", "").send("RLL", {{"OI", "desk"}}).rows("LNA"), IsEmpty());
    admin.ok("AddMSOper", {{"OI", "desk"}, {"ID", library.id("security_profile", "View Only")}});
}

TEST_F(Administration, OffersOnlyWhatCanStillBeChosen) {
    EXPECT_THAT(listed("LstMSRmTypNS", {}, "TD"), testing::Not(Contains("Storage Room")));
    const QStringList withRule = listed("LstMSPRR", {{"ID", group}}, "RN");
    EXPECT_THAT(withRule, ElementsAre("", "Storage Room"));
    EXPECT_EQ(listed("LstMSPRRA", {{"PI", group}}, "RN"), listed("LstMSRmTypNS", {}, "TD"));
}

TEST_F(Administration, EachRightOpensItsOwnTransactions) {
    library.db().run("UPDATE operator SET administers_security = 1 WHERE code = 'desk'");
    TestConnection security = library.signOn("desk", "");

    const Message rights = security.ok("SAInit", {{"OI", "admin"}}).fields;
    EXPECT_TRUE(rights.flag("Sec"));
    EXPECT_FALSE(rights.flag("MSPG")) << "the request cannot borrow another operator's rights";
    EXPECT_EQ(security.send("LstMSOper").status, Ok);
    EXPECT_EQ(security.send("AddMSMntTyp", {{"TC", "X"}, {"TD", "X"}}).status, OperationFailed);

    library.db().run("UPDATE operator SET administers_policies = 1 WHERE code = 'viewer'");
    TestConnection policies = library.signOn("viewer", "");
    EXPECT_EQ(policies.send("LstMSLoc").status, Ok);
    EXPECT_EQ(policies.send("DelMSOper", {{"OI", "desk"}}).status, OperationFailed);
}

} // namespace
