// The transactions of the client library's bibliographic search and record viewer.

#include "server/catalogue/CatalogueMatcher.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

/// More than an operator can look through; the reply's "MORE" says that there are others.
constexpr int kMostRecords = 500;

constexpr Sql kTitles = R"(
    SELECT b.id BI, b.title TITL, b.author AUTH, b.year YEAR, yn(b.is_suppressed) SUP,
           (SELECT group_concat(h.call_number, '; ')
              FROM bib_holding bh JOIN holding h ON h.id = bh.holding_id WHERE bh.bib_id = b.id) CALL
      FROM bib b WHERE b.id IN (SELECT value FROM json_each(?)) ORDER BY b.title, b.id)";

constexpr Sql kHoldings = R"(
    SELECT h.id MI, b.id BI, b.title TITL, b.author AUTH, b.year YEAR, h.call_number CALL, l.name LNA,
           yn(h.is_suppressed OR b.is_suppressed) SUP
      FROM holding h JOIN location l ON l.id = h.location_id
      JOIN bib_holding bh ON bh.holding_id = h.id JOIN bib b ON b.id = bh.bib_id
     WHERE h.id IN (SELECT value FROM json_each(?)) ORDER BY h.call_number, b.title, h.id)";

/// For each `CatalogueIndex`, the ids with the texts that it looks at, and the rows of those found.
constexpr struct {
    Sql texts;
    Sql rows;
} kIndexes[] = {
    {"SELECT id, title FROM bib", kTitles},
    {"SELECT id, author FROM bib", kTitles},
    {"SELECT id, call_number FROM holding", kHoldings},
    {"SELECT id, title || ' ' || author FROM bib", kTitles},
};

void search(Call& call) {
    const CatalogueIndex index = call.choice("IDX", CatalogueIndex::Title, CatalogueIndex::Keyword);
    const CatalogueMatcher matcher({index, call.name("TXT")});
    const auto& queries = kIndexes[static_cast<int>(index)];

    QList<int> found;
    for (const auto& [id, text] : call.db.all<int, QString>(queries.texts)) {
        if (matcher.matches(text))
            found << id;
    }
    call.reply.add("MORE", found.size() > kMostRecords);
    call.replyRows("BI", queries.rows, found.mid(0, kMostRecords));
}

void readBibliographicRecord(Call& call) {
    const int bibId = call.id("BI", "bib");
    call.replyFields(R"(
        SELECT title TITL, author AUTH, publisher PUB, year YEAR, yn(is_suppressed) SUP
          FROM bib WHERE id = ?)",
                     bibId);
    call.replyRows("MI", R"(
        SELECT h.id MI, l.name LNA, h.call_number CALL,
               (SELECT count(*) FROM item i WHERE i.holding_id = h.id) CNT
          FROM bib_holding bh JOIN holding h ON h.id = bh.holding_id JOIN location l ON l.id = h.location_id
         WHERE bh.bib_id = ? ORDER BY l.name, h.call_number)",
                   bibId);
}

void readHoldingsRecord(Call& call) {
    const int holdingId = call.id("MI", "holding");
    call.replyFields(R"(
        SELECT l.name LNA, h.call_number CALL, yn(h.is_suppressed) SUP,
               (SELECT group_concat(b.title, '; ')
                  FROM bib_holding bh JOIN bib b ON b.id = bh.bib_id WHERE bh.holding_id = h.id) TITL
          FROM holding h JOIN location l ON l.id = h.location_id WHERE h.id = ?)",
                     holdingId);
    call.replyRows("IM", R"(
        SELECT i.id IM, i.barcode BNO, i.copy_number COPY, m.name MTY, l.name LNA,
               trim(i.enumeration || ' ' || i.chronology || ' ' || i.year) VOL
          FROM item i JOIN location l ON l.id = i.location_id LEFT JOIN media_type m ON m.id = i.media_type_id
         WHERE i.holding_id = ? ORDER BY i.copy_number, i.id)",
                   holdingId);
}

} // namespace

void addCatalogueRoutes(Routes& routes) {
    routes.read("BIBSRCH", search);
    routes.read("BIBREC", readBibliographicRecord);
    routes.read("HOLDREC", readHoldingsRecord);
}

} // namespace server
