#include "protocol/SearchCodes.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

namespace {

using enum Criterion;
using Criteria = QList<std::pair<Criterion, FieldValue>>;

Message search(SearchFor kind, SearchIn place, const Criteria& criteria, const char* joint = "") {
    Message request;
    for (const auto& [criterion, value] : criteria) {
        request.add("SRCHTAG", criterion);
        if (criterion != Historical)
            request.add("SRCHVAL", value);
    }
    return request.append({{"SRCHFOR", kind}, {"SRCHLOC", place}, {"SRCHOP", joint}});
}

class Find : public testing::Test {
protected:
    /// The distinct last names or numbers of the hits, sorted.
    std::string found(const Message& request, Tag idTag, Tag nameTag) {
        const Reply reply = admin.ok("FIND", request);
        EXPECT_EQ(reply.fields.text("SRCHCNT"), QString::number(reply.rows(idTag).size()));
        QStringList names;
        for (const Message& row : reply.rows(idTag))
            names << row.text(nameTag).section(',', 0, 0);
        names.sort();
        names.removeDuplicates();
        return names.join(' ').toStdString();
    }
    std::string requesters(const Criteria& criteria, const char* joint = "") {
        return found(search(SearchFor::Bookings, SearchIn::Bookings, criteria, joint), "BOOKID", "REQ");
    }
    std::string patrons(const Criteria& criteria, const char* joint = "") {
        return found(search(SearchFor::Patrons, SearchIn::PatronFile, criteria, joint), "PID", "PLN");
    }

    TestLibrary library;
    TestConnection admin = library.signOn();
};

TEST_F(Find, OnlyATrailingQuestionMarkHasAMeaning) {
    const std::pair<const char*, const char*> cases[] = {
        {"DVOŘÁK", "Dvořák"}, {"παπα?", "Παπαδάκη"}, {"o'connor", "O'Connor"}, {"Ab", ""},
        {"Ab?", "Abbott"},    {"Ab%", ""},           {"A_bott", ""},           {"A?bott", ""},
        {"' OR ''='", ""},    {"{}?", ""},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(patrons({{LastName, text}}), names) << text;
    EXPECT_EQ(patrons({{LastName, " "}}), patrons({}));
}

TEST_F(Find, TermsAreJoined) {
    EXPECT_EQ(patrons({{Barcode, "21040"}, {LastName, "J?"}}, "AND"), "Jones");
    EXPECT_EQ(patrons({{Barcode, "21001"}, {LastName, "Chen"}}, "OR"), "Abbott Chen");
    // A range, and a room with its location, stay one term; an empty date and history are none.
    EXPECT_EQ(requesters({{FirstDate, "2025-03-16"}, {LastDate, "2025-03-17"}, {LastName, "Rossi"}}, "OR"),
              "Iyer Rossi Xu");
    EXPECT_EQ(
        requesters({{Date, ""}, {Location, library.location("MEDIA")}, {Room, library.room("M130")}}, "OR"),
        "Okafor");
    EXPECT_EQ(requesters({{MediaBarcode, "31004"}}), "");
    EXPECT_EQ(requesters({{Historical, ""}, {MediaBarcode, "31004"}, {LastName, "Sato"}}, "OR"),
              "Abbott Sato");
}

TEST_F(Find, ABookedCopyIsFoundByItsHoldingsAndByEachOfItsTitles) {
    library.clearBookings();
    library.booking({.patron = "Abbott", .items = {"31005"}});
    library.booking({.patron = "Baptiste", .items = {"31007"}});
    library.booking({.patron = "Chen", .items = {"31019"}});
    const int holding = library.db().one<int>("SELECT holding_id FROM item WHERE barcode = '31007'");
    EXPECT_EQ(requesters({{HoldingIds, holding}}), "Baptiste");
    for (const char* title : {"Le Voyage dans la Lune", "The Great Train Robbery"})
        EXPECT_EQ(
            requesters({{BibIds, QString("%1, %2").arg(library.bib("Nosferatu")).arg(library.bib(title))}}),
            "Abbott Baptiste Chen");
}

TEST_F(Find, APatronComesOnceWithTheBarcodeThatWasAskedFor) {
    for (const char* barcode : {"21016", "22016", "20016"}) {
        const Rows rows =
            admin.ok("FIND", search(SearchFor::Patrons, SearchIn::PatronFile, {{Barcode, barcode}}))
                .rows("PID");
        ASSERT_EQ(rows.size(), 1);
        const auto [group, status] = library.db().one<int, int>(
            "SELECT patron_group_id, status_id FROM patron_barcode WHERE barcode = ?", barcode);
        EXPECT_EQ(rows[0].number("PGID"), group);
        EXPECT_EQ(rows[0].number("BSI"), status);
    }
    EXPECT_EQ(patrons({{LastName, "Keller"}}), "Keller");
}

TEST_F(Find, ARoomWithAnotherStatusIsNotAvailable) {
    const Message request =
        search(SearchFor::Rooms, SearchIn::Inventory, {{Number, "E1?"}, {Criterion::Status, 1}});
    EXPECT_EQ(found(request, "RID", "RNO"), "E100 E120");
}

TEST_F(Find, RefusesWhatItCannotReadAndWhatTheOperatorMayNotSee) {
    for (const Message& request : {search(SearchFor::Bookings, SearchIn::Bookings, {{BibIds, "1) OR (1"}}),
                                   search(SearchFor::Rooms, SearchIn::Inventory, {{Capacity, "> 0 OR 1"}}),
                                   search(SearchFor::Rooms, SearchIn::Inventory, {{LastName, "Chen"}}),
                                   search(SearchFor::Rooms, SearchIn::PatronFile, {}),
                                   search(SearchFor::Rooms, SearchIn::Inventory, {}, "; DROP")})
        EXPECT_EQ(admin.send("FIND", request).status, ::Status::MissingField);

    library.db().run("DELETE FROM security_profile_privilege WHERE privilege <> 'BKADD'");
    TestConnection clerk = library.signOn("desk");
    const auto may = [&](SearchFor kind, SearchIn place, const Criteria& criteria = {}) {
        return clerk.send("FIND", search(kind, place, criteria)).ok();
    };
    EXPECT_TRUE(may(SearchFor::Bookings, SearchIn::Bookings));
    EXPECT_TRUE(may(SearchFor::Rooms, SearchIn::Inventory));
    EXPECT_TRUE(may(SearchFor::Patrons, SearchIn::PatronFile));
    EXPECT_FALSE(may(SearchFor::Bookings, SearchIn::Bookings, {{Historical, ""}}));
    EXPECT_FALSE(may(SearchFor::Equipment, SearchIn::Inventory));
    EXPECT_FALSE(may(SearchFor::Maintenance, SearchIn::Nowhere));
    EXPECT_FALSE(may(SearchFor::Patrons, SearchIn::Bookings));
}

} // namespace
