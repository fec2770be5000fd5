// The library file as real processes meet it: made bad on purpose, read-only, damaged, left behind by a
// killed program, and restored from a backup.

#include "server/store/LibraryFile.h"
#include "support/library/DeskProcess.h"
#include "support/library/TestLibrary.h"

#include <QThread>

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace server;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr int kPatienceMs = 120'000;

class File : public testing::Test {
protected:
    File() {
        QFile::setPermissions(folder.path(),
                              QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ReadOther);
        QDir(folder.path()).mkdir("library");
        EXPECT_TRUE(QFile::copy(TestLibrary().path(), path));
    }

    ~File() override {
        // So that the folder can be removed, whatever a test did to it.
        QFile::setPermissions(libraryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString libraryFolder() const { return folder.filePath("library"); }

    /// Runs a program of the build on the library and answers its exit code; `output` has what it wrote.
    /// Another account runs it: where the tests run as root, which may do anything, the account nobody.
    int run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
            bool asAnotherAccount = false) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVEL_LIBRARY", path);
        QString command = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath(program);
        QStringList all = arguments;
        if (asAnotherAccount && ::geteuid() == 0) {
            // The build's folder need not be open to that account; the test's is.
            const QString copy = folder.filePath(program);
            if (!QFile::exists(copy))
                QFile::copy(command, copy);
            all = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", copy} + arguments;
            command = "setpriv";
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command, all);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit);
        output = process.readAll().toStdString();
        return process.exitCode();
    }

    int transact(const QByteArray& input, bool asAnotherAccount = false) {
        return run("transact", {}, input, asAnotherAccount);
    }

    /// Whether the library opens, answers and is sound, as its owner sees it.
    void expectSound() {
        EXPECT_EQ(run("quorvel-library", {"check"}), 0) << output;
        EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=sample\n"), 0);
        EXPECT_THAT(output, StartsWith("0\tOI=admin"));
    }

    static QByteArray bytesOf(const QString& file) {
        QFile bytes(file);
        return bytes.open(QIODevice::ReadOnly) ? bytes.readAll() : QByteArray();
    }

    /// Fills one page in the middle of a file with rubbish.
    static void spoilAPage(const QString& file) {
        const auto [pageSize, page] =
            Store(file).one<int, int>("SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM "
                                      "sqlite_schema WHERE name = 'patron'");
        QFile spoilt(file);
        ASSERT_TRUE(spoilt.open(QIODevice::ReadWrite) && spoilt.seek(qint64{page - 1} * pageSize));
        spoilt.write(QByteArray(pageSize, '\x5A'));
    }

    /// A program that has the library open.
    std::unique_ptr<DeskProcess> deskAtWork() {
        qputenv("QUORVEL_LIBRARY", QFile::encodeName(path));
        auto desk = std::make_unique<DeskProcess>();
        EXPECT_THAT(desk->ask("LOGIN", {{"OI", "admin"}, {"PW", "sample"}}).value(0), "0");
        return desk;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("library/library.db");
    std::string output;
};

} // namespace

TEST_F(File, EachFaultOfTheFileIsNamedInTheClerksWords) {
    const std::tuple<const char*, std::function<void()>, const char*> cases[] = {
        {"missing", [&] { QFile::remove(path); }, "There is no library at"},
        {"a folder that may not be entered",
         [&] { QFile::setPermissions(libraryFolder(), QFile::Permissions()); }, "may not open the folder"},
        {"a file that may not be read", [&] { QFile::setPermissions(path, QFile::Permissions()); },
         "may not read the library"},
        {"empty", [&] { QFile(path).resize(0); }, "is damaged, so it is not opened"},
        {"a text",
         [&] {
             QFile text(path);
             text.open(QIODevice::WriteOnly | QIODevice::Truncate);
             text.write(QByteArray(8192, 'x'));
         },
         "is not a library of these programs"},
        {"a file of another program",
         [&] {
             QFile::remove(path);
             QFile(path).open(QIODevice::WriteOnly);
             Store(path).runScript("CREATE TABLE note (text); PRAGMA application_id = 7");
         },
         "is not a library of these programs"},
        {"of a newer version", [&] { Store(path).runScript("PRAGMA user_version = 99"); },
         "made by a newer version of these programs"},
        {"of an older version", [&] { Store(path).runScript("PRAGMA user_version = 0"); },
         "of version 0, which these programs cannot read"},
        {"a page of rubbish", [&] { spoilAPage(path); }, "is damaged, so it is not opened"},
        {"marked as a library of this version without a table of it",
         [&] { Store(path).runScript("DROP TABLE answered_request"); }, "is damaged, so it is not opened"},
    };
    for (const auto& [what, spoil, words] : cases) {
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        QFile::setPermissions(libraryFolder(), QFile::permissions(folder.path()));
        ASSERT_TRUE(QFile::copy(TestLibrary().path(), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup);
        spoil();
        EXPECT_EQ(transact("GETLOCS\n", true), 1) << what;
        EXPECT_THAT(output, HasSubstr(words)) << what;
    }
}

TEST_F(File, ALibraryOfAnEarlierVersionIsMarkedAndBroughtToThisOneWhenItIsFirstOpened) {
    const auto marking = [&] { return Store(path).one<int>("PRAGMA application_id"); };
    const int ours = marking();
    ASSERT_NE(ours, 0);
    // The third version kept no times on the lines of a booking.
    const auto withoutLineTimes = [&] {
        Store(path).runScript(R"(
            DROP TRIGGER booking_item_held_on_insert; DROP TRIGGER booking_item_held_on_move;
            DROP TRIGGER booking_equipment_held_on_insert; DROP TRIGGER booking_equipment_held_on_move;
            DROP TRIGGER booking_lines_held;
            DROP INDEX booking_item_active; DROP INDEX booking_item_active_by_length;
            DROP INDEX booking_item_wanted; DROP INDEX booking_item_wanted_by_length;
            DROP INDEX booking_equipment_active; DROP INDEX booking_equipment_active_by_length;
            DROP INDEX booking_equipment_wanted; DROP INDEX booking_equipment_wanted_by_length;
            ALTER TABLE booking_item DROP COLUMN held_from; ALTER TABLE booking_item DROP COLUMN held_until;
            ALTER TABLE booking_equipment DROP COLUMN held_from;
            ALTER TABLE booking_equipment DROP COLUMN held_until;
            CREATE INDEX booking_item_active ON booking_item (item_id, bib_id, booking_id, state) WHERE state < 2;
            CREATE INDEX booking_equipment_active ON booking_equipment (equipment_id, equipment_type_id,
                                                                        booking_id, state) WHERE state < 2;)");
    };
    // Every line holds what its booking holds.
    const auto linesAreTimed = [&] {
        for (const Sql lines : {"booking_item", "booking_equipment"})
            EXPECT_FALSE(Store(path).exists(std::string("SELECT 1 FROM ") + std::string(lines) + R"( l
                JOIN booking b ON b.id = l.booking_id
               WHERE l.held_from IS NOT b.held_from OR l.held_until IS NOT b.held_until)"))
                << lines;
    };
    const int version = Store(path).one<int>("PRAGMA user_version");
    // The file is given the form of an earlier version, marked as that version, and opened: it is then
    // of this one.
    const auto opensFrom = [&](int earlier, std::initializer_list<Sql> earlierForm) {
        for (const Sql script : earlierForm)
            Store(path).runScript(script);
        Store(path).runScript("PRAGMA user_version = " + std::to_string(earlier));
        EXPECT_EQ(transact("GETLOCS\n"), 0) << "from version " << earlier;
        EXPECT_EQ(Store(path).one<int>("PRAGMA user_version"), version) << "from version " << earlier;
    };
    const auto has = [&](const char* name) {
        return Store(path).exists(std::string("SELECT 1 FROM sqlite_schema WHERE name = '") + name + "'");
    };

    // As the first version left it: unmarked, and without the answers of writes.
    withoutLineTimes();
    opensFrom(1, {"PRAGMA application_id = 0; DROP TABLE answered_request; DROP TABLE "
                  "cleared_request; DROP INDEX booking_active_by_room_length"});
    EXPECT_EQ(marking(), ours);
    EXPECT_TRUE(has("answered_request"));
    expectSound();

    // The second version lacks the index of how long bookings hold their rooms.
    const Sql withoutClearedRequests =
        "DROP TABLE cleared_request; ALTER TABLE answered_request DROP COLUMN code";
    withoutLineTimes();
    opensFrom(2, {withoutClearedRequests, "DROP INDEX booking_active_by_room_length"});
    EXPECT_TRUE(has("booking_active_by_room_length"));
    expectSound();

    // The third version lacks the times of the lines, which its lines gain from their bookings.
    withoutLineTimes();
    opensFrom(3, {withoutClearedRequests});
    ASSERT_GT(Store(path).one<int>("SELECT count(*) FROM booking_item"), 0);
    linesAreTimed();
    expectSound();

    // The fourth lacks the records of cleared requests and the codes of recorded ones.
    opensFrom(4, {withoutClearedRequests});
    EXPECT_TRUE(has("cleared_request"));
    expectSound();
}

TEST_F(File, ALibraryThatCanOnlyBeReadOpensForReadingAndSaysSoAtLogIn) {
    const QByteArray desk =
        QByteArray::number(Store(path).one<int>("SELECT id FROM location WHERE code = 'MEDIA'"));
    // With the journal's folder writable, and without.
    for (const QFile::Permissions folderRights : {QFile::Permissions(0x7777), QFile::Permissions(0x5555)}) {
        QFile::setPermissions(path, QFile::Permissions(0x4444));
        QFile::setPermissions(libraryFolder(), folderRights);
        ASSERT_EQ(transact("LOGIN\tOI=admin\tPW=sample\nGETLOCS\nCHGPW\tPW=sample\tNPW=changed\nSLL\tLOC=" +
                               desk + "\nGECN\tLOC=" + desk + "\tDHRS=24\tRHRS=24\tPHRS=24\n",
                           true),
                  0);
        // Without what the server logged.
        const QStringList lines =
            QString::fromStdString(output).split(u'\n').filter(QRegularExpression("^-?[0-9]+(\t|$)"));
        ASSERT_GE(lines.size(), 3) << output;
        EXPECT_THAT(lines[0].toStdString(), HasSubstr("LIBMSG=This account can only read the library"));
        EXPECT_THAT(lines[1].toStdString(), AllOf(StartsWith("0\tLOC="), Not(HasSubstr("LIBMSG"))));
        EXPECT_THAT(lines[2].toStdString(), StartsWith("-97\tLIBMSG=This account can only read the library"));
        // The monitor still shows what is amiss, and gives up or assigns nothing.
        ASSERT_GE(lines.size(), 5) << output;
        EXPECT_THAT(lines[4].toStdString(), StartsWith("0"));

        QFile::setPermissions(libraryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        expectSound();
    }
}

TEST_F(File, TheJournalOfAKilledDeskIsNeverPassedOverByAnAccountThatCanOnlyRead) {
    auto desk = deskAtWork();
    EXPECT_EQ(desk->ask("CHGPW", {{"PW", "sample"}, {"NPW", "later"}}).value(0), "0");
    desk->kill();
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    // The journal holds the new password; without its index, which this account cannot make, SQLite
    // could read the file only as if the journal were not there.
    QFile::remove(path + "-shm");
    QFile::setPermissions(path, QFile::Permissions(0x4444));
    QFile::setPermissions(path + "-wal", QFile::Permissions(0x4444));
    QFile::setPermissions(libraryFolder(), QFile::Permissions(0x5555));
    for (const char* password : {"sample", "later"}) {
        EXPECT_EQ(transact(QByteArray("LOGIN\tOI=admin\tPW=") + password + "\n", true), 1) << output;
        EXPECT_THAT(output, HasSubstr("holds its latest changes, and this account cannot read them"));
    }
    QFile::setPermissions(libraryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=later\n"), 0);
    EXPECT_THAT(output, StartsWith("0\tOI=admin"));
}

TEST_F(File, TheCheckFindsDamageThatTheLibraryWouldOtherwiseSpread) {
    EXPECT_EQ(run("quorvel-library", {"check"}), 0);
    EXPECT_THAT(output, HasSubstr("is sound"));
    spoilAPage(path);
    EXPECT_EQ(run("quorvel-library", {"check"}), 1);
    EXPECT_THAT(output, AllOf(HasSubstr("malformed"), HasSubstr("is damaged. Restore the latest backup")));
}

TEST_F(File, ARestoreTakesTheBackupWholeAndNothingOfTheOldLibraryComesBack) {
    const QString backup = folder.filePath("backup.db");
    QProcess::execute("sqlite3", {path, ".backup '" + backup + "'"});

    // A later change stays in the journal of a desk that is killed.
    auto desk = deskAtWork();
    EXPECT_EQ(desk->ask("CHGPW", {{"PW", "sample"}, {"NPW", "later"}}).value(0), "0");

    const QString text = folder.filePath("text.db");
    QFile(text).open(QIODevice::WriteOnly);
    QFile(text).resize(4096);
    const QString damaged = folder.filePath("damaged.db");
    QFile::copy(backup, damaged);
    spoilAPage(damaged);
    for (const auto& [bad, words] : {std::pair{text, "not a library of these programs"},
                                     std::pair{damaged, "is damaged, so it is not restored"},
                                     std::pair{backup, "A program is using the library"}}) {
        EXPECT_EQ(run("quorvel-library", {"restore", bad}), 1) << words;
        EXPECT_THAT(output, HasSubstr(words));
    }
    desk->kill();
    ASSERT_TRUE(QFileInfo(path + "-wal").size() > 0);

    ASSERT_EQ(run("quorvel-library", {"restore", backup}), 0) << output;
    EXPECT_FALSE(QFileInfo(path + "-wal").size() > 0);
    EXPECT_THAT(QDir(folder.path()).entryList({"backup.db*"}), testing::ElementsAre("backup.db"));
    expectSound();
    EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=later\n"), 0);
    EXPECT_THAT(output, StartsWith("-100"));
}

TEST_F(File, AJournalOfAnotherFileLeavesTheLibraryAndItselfAsTheyWere) {
    // Another program's file, its journal left by the shell without copying it in: one that holds the
    // file's first page, which would make the library another program's, and one that holds a later page
    // only, which would leave it damaged.
    const std::tuple<const char*, QString, QString> journals[] = {
        {"with the first page", "", "PRAGMA journal_mode = WAL; CREATE TABLE stray (x)"},
        {"without it", "PRAGMA journal_mode = WAL; CREATE TABLE stray (x)", "INSERT INTO stray VALUES (1)"},
    };
    const QByteArray library = bytesOf(path);
    for (const auto& [what, before, left] : journals) {
        const QString other = folder.filePath(QStringLiteral("other %1.db").arg(what));
        if (!before.isEmpty()) {
            ASSERT_EQ(QProcess::execute("sqlite3", {other, before}), 0);
        }
        ASSERT_EQ(QProcess::execute("sqlite3", {other, ".dbconfig no_ckpt_on_close on", left}), 0);
        ASSERT_GT(QFileInfo(other + "-wal").size(), 0) << what;
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        ASSERT_TRUE(QFile::copy(other + "-wal", path + "-wal"));
        const QByteArray journal = bytesOf(path + "-wal");

        const QString sample =
            QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath("sample-library");
        for (const QStringList& command :
             {QStringList{"check"}, QStringList{"serve", "--plain"}, QStringList{"import", sample}}) {
            EXPECT_EQ(run("quorvel-library", command), 1) << what;
            EXPECT_THAT(output,
                        HasSubstr("beside the library at " + path.toStdString() + " does not belong to it"))
                << what;
            EXPECT_THAT(output, HasSubstr("quorvel-library restore")) << what;
            EXPECT_TRUE(bytesOf(path) == library) << what << " " << command.join(' ').toStdString();
            EXPECT_TRUE(bytesOf(path + "-wal") == journal) << what;
        }
        EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=sample\n"), 1);
        EXPECT_THAT(output, HasSubstr("does not belong to it"));
        EXPECT_TRUE(bytesOf(path) == library) << what;

        // Beside a sound backup, it keeps the backup from being restored, and the clerk is told why
        // rather than that the backup is no library.
        const QString backup = folder.filePath(QStringLiteral("backup %1.db").arg(what));
        ASSERT_TRUE(QFile::copy(path, backup));
        ASSERT_TRUE(QFile::rename(path + "-wal", backup + "-wal"));
        QFile::remove(path + "-shm");
        EXPECT_EQ(run("quorvel-library", {"restore", backup}), 1) << what;
        EXPECT_THAT(output, HasSubstr("beside the backup " + backup.toStdString() + " does not belong to it"))
            << what;
        EXPECT_TRUE(bytesOf(backup) == library) << what;
        EXPECT_TRUE(bytesOf(backup + "-wal") == journal) << what;
        EXPECT_TRUE(bytesOf(path) == library) << what;
    }

    // Moved away, it harms nothing; the library's own journal, left by a killed program, is replayed.
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    auto desk = deskAtWork();
    EXPECT_EQ(desk->ask("CHGPW", {{"PW", "sample"}, {"NPW", "later"}}).value(0), "0");
    desk->kill();
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    EXPECT_EQ(run("quorvel-library", {"check"}), 0) << output;
    EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=later\n"), 0);
    EXPECT_THAT(output, StartsWith("0\tOI=admin"));
}

TEST_F(File, AJournalOfACopyOfTheLibraryThatItsIndexesDoNotMatchIsNotTakenForItsOwn) {
    // A copy made before an open booking moved, whose journal holds that booking's row with a new note:
    // its page looks sound beside the library's own, but the library's indexes say the booking moved.
    const QString copy = folder.filePath("copy.db");
    ASSERT_TRUE(QFile::copy(path, copy));
    const QString booking = "(SELECT min(id) FROM booking WHERE status = 0 AND room_id IS NOT NULL)";
    ASSERT_EQ(QProcess::execute("sqlite3", {path, "UPDATE booking SET start_time = datetime(start_time, "
                                                  "'+1 hour'), end_time = datetime(end_time, '+1 hour') "
                                                  "WHERE id = " +
                                                      booking}),
              0);
    ASSERT_EQ(QProcess::execute("sqlite3", {copy, ".dbconfig no_ckpt_on_close on",
                                            "UPDATE booking SET note = 'the copy' WHERE id = " + booking}),
              0);
    ASSERT_TRUE(QFile::copy(copy + "-wal", path + "-wal"));
    const QByteArray library = bytesOf(path);
    const QByteArray journal = bytesOf(path + "-wal");

    for (const QStringList& command : {QStringList{"check"}, QStringList{"serve", "--plain"}}) {
        EXPECT_EQ(run("quorvel-library", command), 1) << output;
        EXPECT_THAT(output, HasSubstr("does not belong to it")) << command.join(' ').toStdString();
        EXPECT_TRUE(bytesOf(path) == library) << command.join(' ').toStdString();
        EXPECT_TRUE(bytesOf(path + "-wal") == journal);
    }
    // A desk that only reads would copy the journal in when it closes the library.
    EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=sample\nGETLOCS\n"), 1);
    EXPECT_THAT(output, HasSubstr("does not belong to it"));
    EXPECT_TRUE(bytesOf(path) == library);

    // A journal in use by a desk at work is the library's own, and another desk opens beside it.
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    auto desk = deskAtWork();
    EXPECT_EQ(desk->ask("CHGPW", {{"PW", "sample"}, {"NPW", "later"}}).value(0), "0");
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    EXPECT_EQ(transact("LOGIN\tOI=admin\tPW=later\n"), 0);
    EXPECT_THAT(output, StartsWith("0\tOI=admin"));
}

TEST_F(File, TheDraftsOfAKilledProgramAreRemovedAtTheNextStart) {
    const QString other = folder.filePath("library/other.db");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVEL_LIBRARY", other);
    QProcess sample;
    sample.setProcessEnvironment(environment);
    sample.start(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath("quorvel-library"),
                 {"sample"});
    const auto drafts = [&] { return QDir(libraryFolder()).entryList({"other.db.draft-*"}, QDir::Files); };
    for (int wait = 0; wait < 500 && drafts().isEmpty(); ++wait)
        QThread::msleep(10);
    sample.kill();
    sample.waitForFinished(kPatienceMs);
    ASSERT_FALSE(drafts().isEmpty());

    // A draft in the making is left alone.
    const QString making = other + ".draft-" + QString::number(::getpid()) + "-AbCdEf";
    QFile(making).open(QIODevice::WriteOnly);
    sample.start(sample.program(), {"sample"});
    ASSERT_TRUE(sample.waitForFinished(kPatienceMs) && sample.exitCode() == 0)
        << sample.readAll().toStdString();
    EXPECT_EQ(drafts(), QStringList{QFileInfo(making).fileName()});
}

TEST_F(File, TheCheckAtOpeningLeavesNoCopyOfTheFileInMemory) {
    {
        Store db(path);
        db.write([&] {
            db.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                   "INSERT INTO bib (title, publisher) SELECT 'Title ' || i, printf('%.400c', 'p') FROM n");
        });
        db.runScript("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    ASSERT_GT(QFileInfo(path).size(), 8 << 20);
    const sqlite3_int64 before = sqlite3_memory_used();
    const auto db = openLibrary(path);
    // The check has read every page, the pages of the titles too.
    EXPECT_LT(sqlite3_memory_used() - before, 3 << 20);
    EXPECT_EQ(db->one<int>("PRAGMA cache_size"), -32000);
}
