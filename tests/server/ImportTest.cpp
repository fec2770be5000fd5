#include "server/import/Import.h"

#include "protocol/Password.h"
#include "support/library/TestLibrary.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Import : public testing::Test {
protected:
    /// Imports files of these names and contents. Answers what went wrong, if anything did.
    std::string import(const std::map<QString, QByteArray>& files) {
        const QTemporaryDir folder;
        for (const auto& [name, content] : files) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            server::importFolder(db, folder.path(), server::HashCost::CheapForTests);
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    QByteArray institutionId(const QString& lastName) {
        return db.one<QString>("SELECT institution_id FROM patron WHERE last_name = ?", lastName).toUtf8();
    }

    TestLibrary library;
    server::Store& db = library.db();
};

} // namespace

TEST_F(Import, UpdatesRecordsInPlaceAndReplacesTheDetailsOfThoseItNames) {
    const int ellis = library.patron("Ellis");
    db.update("patron", ellis, {{"late_returns", 3}});
    const auto balance = [&](const QString& name) {
        return db.one<int>("SELECT balance FROM patron_listing WHERE last_name = ?", name);
    };

    // As a spreadsheet saves it: a byte order mark, CR LF, quoted values and no last line break.
    ASSERT_EQ(import({{"patrons.csv", "\xEF\xBB\xBF"
                                      "last_name,institution_id,expires_on,address_1\r\n"
                                      "\"Ellis-Brontë\"," +
                                          institutionId("Ellis") +
                                          ",2031-01-31,\"\"\"The Oaks\"\",\nMill Street\"\r\n"
                                          "Newcomer,B1,2031-01-31,"},
                      {"patron-fees.csv", "patron,balance\nB1,0.29\nB1,12.5\n"}}),
              "");

    EXPECT_EQ(db.one("SELECT last_name, address_1, late_returns FROM patron WHERE id = ?", ellis),
              (Message{{"last_name", "Ellis-Brontë"},
                       {"address_1", "\"The Oaks\",\nMill Street"},
                       {"late_returns", 3}}));
    EXPECT_EQ(balance("Ellis-Brontë"), 0);
    EXPECT_EQ(balance("Newcomer"), 1279);
    EXPECT_EQ(balance("Thompson"), 200);
    EXPECT_TRUE(db.exists("SELECT 1 FROM patron_barcode WHERE patron_id = ?", ellis));
}

TEST_F(Import, AnOperatorKeepsThePasswordUnlessTheFileGivesOne) {
    ASSERT_EQ(import({{"operators.csv", "code,name,password\ndesk,Devon Moor,\nviewer,Vera Lindgren,new\n"}}),
              "");
    library.signOn("desk");
    library.connect().ok("LOGIN", {{"OI", "viewer"}, {"PW", encodePassword("new")}});
}

TEST_F(Import, StatusesRankInTheFilesOrderBetweenTheSystemsOwn) {
    ASSERT_EQ(import({{"equipment-statuses.csv", "name\nOn Order\nNeeds Cleaning\nDamaged\nMissing\n"}}), "");
    EXPECT_THAT(
        db.all<QString>("SELECT priority || ' ' || name FROM equipment_status_type ORDER BY priority"),
        ElementsAre("1 Charged", "2 In Maintenance", "3 On Order", "4 Needs Cleaning", "5 Damaged",
                    "6 Missing", "7 Not Charged"));
}

TEST_F(Import, ABadRowIsReportedWithFileLineAndReasonAndNothingIsImported) {
    const struct {
        const char* file;
        const char* content;
        const char* report;
    } cases[] = {
        {"bibs.csv", "id,title\n1,\"Two\nlines\"\n\n2,\n", "bibs.csv:5: title is empty"},
        {"bibs.csv", "id,title\n1,One\n1,Again\n", "bibs.csv:3: an earlier line has the same id"},
        {"bibs.csv", "id,title\n0,None\n", "bibs.csv:2: id \"0\" is not above 0"},
        {"bibs.csv", "id,title\n1,One,Two\n", "bibs.csv:2: 3 values for 2 columns"},
        {"bibs.csv", "id,title\n1,\"Open\n", "bibs.csv:2: a quotation mark is never closed"},
        {"bibs.csv", "id,title\n1,Caf\xE9\n", "bibs.csv:2: the text is not UTF-8"},
        {"bibs.csv", "id,titel\n", "bibs.csv:1: the column \"titel\""},
        {"bib.csv", "id,title\n", "bib.csv: this is not the name"},
        {"holdings.csv", "id,bibs,location\n1,101,MOON\n", "holdings.csv:2: location \"MOON\" is not known"},
        {"holdings.csv", "id,bibs,location\n1,101;7,MEDIA\n", "holdings.csv:2: \"7\" in bibs is not known"},
        {"operators.csv", "code,name\nnew,No Password\n", "operators.csv:2: password is empty"},
        {"patrons.csv", "institution_id,last_name,expires_on\nB1,Roe,2031-02-30\n",
         "patrons.csv:2: expires_on"},
        {"calendars.csv", "name,first_day,last_day,monday\nFall,2031-09-01,2031-12-20,17:00-08:00\n",
         "calendars.csv:2: monday"},
        {"room-statuses.csv", "name,blocks_booking\nAvailable,yes\n", "the system's own"},
    };
    for (const auto& [file, content, report] : cases) {
        EXPECT_THAT(import({{"locations.csv", "code,name\nLAW,Law Library\n"}, {file, content}}),
                    HasSubstr(report));
        EXPECT_FALSE(db.exists("SELECT 1 FROM location WHERE code = 'LAW'")) << report;
    }
}

TEST_F(Import, AFolderThatCannotBeListedIsNotTakenForOneWithoutFiles) {
    const QTemporaryDir parent;
    const QString empty = parent.filePath("empty");
    const QString locked = parent.filePath("locked");
    QDir().mkpath(empty);
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFile::WriteOwner);
    const auto failure = [&](const QString& folder) -> std::string {
        try {
            server::importFolder(db, folder, server::HashCost::CheapForTests);
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    };
    EXPECT_THAT(failure(parent.filePath("missing")), HasSubstr("there is no such folder"));
    EXPECT_THAT(failure(empty), HasSubstr("there are no CSV files"));
    // An administrator's account may list any folder.
    if (::geteuid() != 0) {
        EXPECT_THAT(failure(locked), HasSubstr("this account may not read the folder"));
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
