#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

using namespace server;
using testing::ElementsAre;

TEST(Store, ValuesComeBackAsTheyWent) {
    TestLibrary library;
    const QString awkward = QString("it's \"Åsa\"; --") + QChar(0) + "after";
    const auto [text, time, day, truth, nothing, count] =
        library.db().one<QString, QDateTime, QDate, bool, std::optional<int>, int>(
            "SELECT ?, ?, ?, ?, ?, (SELECT count(*) FROM json_each(?))", awkward, testNow(),
            Values{testNow().date(), true}, orNull(0), QList{4, 5, 6});
    EXPECT_EQ(text, awkward);
    EXPECT_EQ(time, testNow());
    EXPECT_EQ(day, testNow().date());
    EXPECT_TRUE(truth);
    EXPECT_EQ(nothing, std::nullopt);
    EXPECT_EQ(count, 3);
}

TEST(Store, CaseIsIgnoredInEveryScriptAndNoCharacterIsAWildcard) {
    TestLibrary library;
    const auto names = [&](const std::string& condition, const char* text) {
        return library.db().all<QString>("SELECT last_name FROM patron WHERE " + condition, text);
    };
    EXPECT_THAT(names("last_name = ?", "DVOŘÁK"), ElementsAre("Dvořák"));
    EXPECT_THAT(names("last_name = ?", "abbott"), ElementsAre("Abbott"));
    EXPECT_THAT(names("starts_with(last_name, ?)", "παπα"), ElementsAre("Παπαδάκη"));
    EXPECT_THAT(names("contains(last_name, ?)", "ÜLL"), ElementsAre("Müller"));
    EXPECT_THAT(names("contains(last_name, ?)", "%"), ElementsAre());
}

TEST(Store, AnInnerWriteThatFailsIsUndoneAlone) {
    TestLibrary library;
    Store& db = library.db();
    db.write([&] {
        db.insert("room_note_type", {{"name", "Kept"}});
        EXPECT_ANY_THROW(db.write([&] {
            db.insert("room_note_type", {{"name", "Undone"}});
            db.remove("room_note_type", 9999);
        }));
    });
    EXPECT_THAT(db.all<QString>("SELECT name FROM room_note_type WHERE name IN ('Kept', 'Undone')"),
                ElementsAre("Kept"));
}
