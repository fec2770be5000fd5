#include "protocol/CatalogueSearch.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

namespace {

using enum CatalogueIndex;

QList<int> numbersOf(const Reply& reply, Tag group, Tag tag) {
    QList<int> numbers;
    for (const Message& row : reply.rows(group))
        numbers << row.number(tag);
    return numbers;
}

struct Catalogue : testing::Test {
    Reply search(CatalogueIndex index, const char* text) {
        return viewer.ok("BIBSRCH", {{"IDX", index}, {"TXT", text}});
    }

    TestLibrary library;
    TestConnection viewer = library.signOn("viewer");
};

TEST_F(Catalogue, SearchesFindWhatTheOperatorMeans) {
    const struct {
        CatalogueIndex index;
        const char* text;
        QList<int> ids;
    } cases[] = {
        {Title, "METROPOLIS", {101}},
        {Title, "gold rush", {109}},
        {Title, "the gold", {109}},
        {Title, "gold?", {119, 109}},
        {Title, "metro", {}},
        {Title, "rush", {}},
        {Title, "haxan", {108}},
        {Title, "человек", {107}},
        {Title, "symphony no 9", {120}},
        {Author, "murnau", {103, 110}},
        {Author, "Dvorak, Antonin", {120}},
        {Author, "Metropolis", {}},
        {Keyword, "rush chaplin", {109}},
        {Keyword, "north? birds", {118}},
        {Keyword, "rush keaton", {}},
        {CallNumber, "pn1997 n674", {503, 504}},
        {CallNumber, "QC35?", {516, 517}},
        {Title, "%", {}},
        {Keyword, "?", {}},
        {Title, "' OR 1=1 --", {}},
    };
    for (const auto& [index, text, ids] : cases)
        EXPECT_EQ(numbersOf(search(index, text), "BI", index == CallNumber ? "MI" : "BI"), ids) << text;
}

TEST_F(Catalogue, AVeryBroadSearchIsCutAndSaysSo) {
    EXPECT_FALSE(search(Title, "metropolis").fields.flag("MORE"));

    library.db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 501)"
                     " INSERT INTO bib (title) SELECT 'Lecture ' || i FROM n");
    const Reply reply = search(Title, "lecture");
    EXPECT_EQ(reply.rows("BI").size(), 500);
    EXPECT_TRUE(reply.fields.flag("MORE"));
}

TEST_F(Catalogue, RecordsComeWithTheirHoldingsOrCopies) {
    const Reply title = viewer.ok("BIBREC", {{"BI", 103}});
    EXPECT_EQ(title.fields.text("TITL"), "Nosferatu");
    EXPECT_EQ(numbersOf(title, "MI", "MI"), (QList{503, 504}));

    const Reply sharedDisc = viewer.ok("HOLDREC", {{"MI", 513}});
    EXPECT_EQ(sharedDisc.fields.text("TITL"), "Le Voyage dans la Lune; The Great Train Robbery");
    EXPECT_THAT(numbersOf(sharedDisc, "IM", "IM"), testing::UnorderedElementsAreArray(library.db().all<int>(
                                                       "SELECT id FROM item WHERE holding_id = 513")));

    EXPECT_EQ(viewer.send("BIBREC", {{"BI", 9999}}).status, Status::OperationFailed);
}

} // namespace
