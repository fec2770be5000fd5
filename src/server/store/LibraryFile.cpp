#include "server/store/LibraryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace server {
namespace {

constexpr int kSchemaVersion = 5;
/// Marks a file as a library of these programs ("QVLB").
constexpr int kApplicationId = 0x51564C42;

/// The files of schema/, in the order of their names.
constexpr Sql kSchema[] = {
#include "Schema.inc"
};

/// The pages that the quick check at opening may keep at once: 1 MB.
constexpr Sql kCheckCacheSize = "PRAGMA cache_size = -1000";

/// The journal files that SQLite keeps beside a library.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

/// A draft of a new library is named for the process that makes it, so that the drafts of a process
/// that was killed can be told from those in the making.
QString draftPrefix(const QString& path) {
    return QFileInfo(path).fileName() + ".draft-";
}

QString draftTemplate(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + ".draft-" + QString::number(::getpid()) + "-XXXXXX";
}

void build(const QString& path, const std::function<void(Store&)>& fill) {
    Store db(path);
    db.write([&] {
        for (const Sql script : kSchema)
            db.runScript(script);
        db.runScript("PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                     "; PRAGMA application_id = " + std::to_string(kApplicationId));
        if (fill)
            fill(db);
    });
    db.runScript("PRAGMA journal_mode = WAL");
}

/// How many files of schema/ a library of each earlier version was built from, from version 1 on. Those
/// after them are what it lacks: version 4 adds the times of a booking's lines, version 5 the records of
/// cleared requests.
constexpr std::size_t kScriptsOfVersion[] = {4, 5, 6, 7};

bool isEarlierVersion(int version) {
    return version >= 1 && version < kSchemaVersion;
}

/// Brings a library of an earlier version to this version, all at once or not at all.
void upgrade(Store& db) {
    db.write([&] {
        const int version = db.one<int>("PRAGMA user_version");
        if (!isEarlierVersion(version))
            return;
        for (const Sql script : std::span(kSchema).subspan(kScriptsOfVersion[version - 1]))
            db.runScript(script);
        db.runScript("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    });
}

/// "quorvel-library check" lists what is wrong in SQLite's words.
QString damaged(const QString& path) {
    return QStringLiteral(
               "The library at %1 is damaged, so it is not opened. Whoever looks after the library "
               "can restore the latest backup with \"quorvel-library restore\".")
        .arg(path);
}

QString notOurs(const QString& path) {
    return QStringLiteral("The file at %1 is not a library of these programs.").arg(path);
}

bool isWritable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

/// The first bytes of every SQLite file. Closing a file of its own would drop every lock that the program's
/// connections hold on it, so it is read only once SQLite has found the file to be no database.
bool looksLikeSqlite(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

/// How the file can be opened, or a failure in the clerk's words.
StoreAccess accessTo(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == EACCES)
            failForTheClerk(
                QStringLiteral(
                    "This account may not open the folder of the library at %1. Whoever looks after "
                    "the library can let it in.")
                    .arg(path));
        failForTheClerk(
            QStringLiteral("There is no library at %1. Create one with \"quorvel-library import\" or "
                           "\"quorvel-library sample\".")
                .arg(path));
    }
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        failForTheClerk(
            QStringLiteral("This account may not read the library at %1. Whoever looks after the library can "
                           "let it in.")
                .arg(path));
    if (status.st_size == 0)
        failForTheClerk(damaged(path));

    const QString folder = QFileInfo(path).absolutePath();
    // An account that could only read the library leaves the journal files that it made beside it, its
    // own and read-only; SQLite then cannot write the library either.
    const auto isForeign = [&](const char* suffix) {
        return QFileInfo::exists(path + suffix) && !isWritable(path + suffix);
    };
    if (isWritable(path) && isWritable(folder)) {
        if (!isForeign("-wal") && !isForeign("-shm"))
            return {};
        return {.readOnly =
                    QStringLiteral(
                        "The journal files beside the library at %1 (its -wal and -shm) "
                        "belong to another account, and this one may not write them, "
                        "so nothing can be saved. Whoever looks after the library can remove them once "
                        "no program has the library open.")
                        .arg(path)};
    }
    StoreAccess access{.readOnly = QStringLiteral("This account can only read the library at %1, so nothing "
                                                  "can be saved. Whoever looks after the library can let it "
                                                  "write there.")
                                       .arg(path)};
    // Without its journal files, and unable to make them, SQLite can read the file only as one that
    // does not change. That would pass over what a journal beside it holds: saves that were acknowledged.
    access.unchanging = !isWritable(folder) && !QFileInfo::exists(path + "-shm");
    if (access.unchanging && QFileInfo(path + "-wal").size() > 0)
        failForTheClerk(QStringLiteral("The journal beside the library at %1 holds its latest changes, and "
                                       "this account cannot read them, since it may not write the "
                                       "library's folder. Whoever looks after the library can let it "
                                       "write there.")
                            .arg(path));
    return access;
}

/// A library of the first version was not marked yet. It is, at its first opening for writing.
bool isUnmarkedLibrary(Store& db) {
    return db.one<int>("PRAGMA user_version") == 1 &&
           db.one<bool>("SELECT count(*) = 2 FROM sqlite_schema WHERE type = 'table' AND name IN ('booking', "
                        "'operator')");
}

bool isOurs(Store& db) {
    const int id = db.one<int>("PRAGMA application_id");
    return id == kApplicationId || (id == 0 && isUnmarkedLibrary(db));
}

void markAsOurs(Store& db) {
    if (db.one<int>("PRAGMA application_id") != kApplicationId && db.readOnlyReason().isEmpty())
        db.write([&] { db.runScript("PRAGMA application_id = " + std::to_string(kApplicationId)); });
}

void requireThisVersion(Store& db, const QString& path) {
    const int version = db.one<int>("PRAGMA user_version");
    if (version > kSchemaVersion)
        failForTheClerk(
            QStringLiteral("The library at %1 was made by a newer version of these programs (%2, not %3). "
                           "Install that version.")
                .arg(path)
                .arg(version)
                .arg(kSchemaVersion));
    if (version != kSchemaVersion)
        failForTheClerk(
            QStringLiteral("The library at %1 is of version %2, which these programs cannot read.")
                .arg(path)
                .arg(version));
}

/// The tables that the schema makes.
const QStringList& schemaTables() {
    static const QStringList tables = [] {
        static const QRegularExpression creates(QStringLiteral(R"(CREATE TABLE (\w+))"));
        QStringList names;
        for (const Sql script : kSchema)
            for (auto found = creates.globalMatch(QString::fromUtf8(script.data(), qsizetype(script.size())));
                 found.hasNext();)
                names << found.next().captured(1);
        return names;
    }();
    return tables;
}

/// Whether a file that is marked as a library of this version lacks a table of it: it was not made by
/// these programs, or has lost a part of itself, and every transaction that reads that table would fail.
bool lacksATable(Store& db) {
    return std::ranges::any_of(schemaTables(), [&](const QString& table) {
        return !db.exists("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", table);
    });
}

/// Whether a journal lies beside the library that SQLite would replay into it.
bool hasJournal(const QString& path) {
    return QFileInfo(path + "-wal").size() > 0;
}

/// Whether the file is a sound library of these programs when the journal beside it is left out. It
/// is read as one that does not change, which is how SQLite reads it without its journal.
bool isSoundWithoutJournal(const QString& path) {
    try {
        Store alone(path, {.readOnly = QStringLiteral("The file is only read."), .unchanging = true});
        return isOurs(alone) && alone.one<QString>("PRAGMA quick_check(1)") == u"ok";
    } catch (const std::exception&) {
        return false;
    }
}

/// A journal that makes a sound library look foreign or damaged belongs to another file: one that a copy,
/// a restore by hand or another program left beside it.
bool isStrayJournal(const QString& path) {
    return hasJournal(path) && isSoundWithoutJournal(path);
}

[[noreturn]] void failForStrayJournal(const QString& path) {
    failForTheClerk(
        QStringLiteral("The journal %1-wal beside the library at %1 does not belong to it, so the library "
                       "is not opened; both are left as they are. Whoever looks after the library can "
                       "move %1-wal and %1-shm away, or restore the latest backup with "
                       "\"quorvel-library restore\".")
            .arg(path));
}

[[noreturn]] void failForTheLibrary(const QString& path, const QString& words) {
    if (isStrayJournal(path))
        failForStrayJournal(path);
    failForTheClerk(words);
}

/// A backup that a journal beside it makes look foreign or damaged is sound without it, and is not to
/// be thrown away for it.
[[noreturn]] void refuseBackup(const QString& backup, const QString& words) {
    if (isStrayJournal(backup))
        failForTheClerk(
            QStringLiteral("The journal %1-wal beside the backup %1 does not belong to it, so the "
                           "backup is not restored; both are left as they are. Move %1-wal and "
                           "%1-shm away, then restore it again.")
                .arg(backup));
    failForTheClerk(words);
}

[[noreturn]] void failForTheBackup(const QString& backup, int code, const QString& damaged) {
    if (code == SQLITE_NOTADB && !looksLikeSqlite(backup))
        failForTheClerk(notOurs(backup));
    refuseBackup(backup, damaged);
}

/// Whether another connection, of this program or another one, has the library open: its journal is
/// then in use, not left behind. Each of them holds a lock on the file that an exclusive one waits for.
/// The question reads the journal into its own memory only, and leaves it where it is.
bool isInUse(const QString& path) {
    try {
        SQLite::Database probe(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
        sqlite3_db_config(probe.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        probe.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; ROLLBACK");
        return false;
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode() & 0xff;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
}

/// The checks read every page of the file. Through the connection's own cache they would leave up to
/// the whole of that cache (32 MB) in the memory of a desk that reads far less; so they read through a
/// small one, which they empty afterwards.
template <typename Check>
auto throughSmallCache(Store& db, Check check) {
    const int cacheSize = db.one<int>("PRAGMA cache_size");
    db.runScript(kCheckCacheSize);
    const auto result = check();
    db.runScript("PRAGMA shrink_memory; PRAGMA cache_size = " + std::to_string(cacheSize));
    return result;
}

bool quickCheckPasses(Store& db) {
    return throughSmallCache(db, [&] { return db.one<QString>("PRAGMA quick_check(1)") == u"ok"; });
}

/// The quick check does not hold the indexes against their tables, so a journal that nothing has open,
/// which a killed program or a copy of the library may have left, is held to the full check before
/// anything of it is written back: pages of a copy of the library can look sound beside the file's own.
bool isSoundWithJournal(Store& db, bool leftBehind) {
    if (leftBehind)
        return throughSmallCache(db, [&] { return findDamage(db).isEmpty(); });
    return quickCheckPasses(db);
}

[[noreturn]] void failToOpen(const QString& path, int code, const char* reason) {
    if (code == SQLITE_NOTADB && !looksLikeSqlite(path))
        failForTheClerk(notOurs(path));
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        failForTheLibrary(path, damaged(path));
    fail(QStringLiteral("The library at %1 cannot be opened: %2.").arg(path, reason));
}

} // namespace

QString libraryPath() {
    if (const QString named = qEnvironmentVariable("QUORVEL_LIBRARY"); !named.isEmpty())
        return QFileInfo(named).absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quorvel/library.db";
}

std::unique_ptr<Store> openLibrary(const QString& path, const LibraryChecks& checks) {
    removeLeftDrafts(path);
    StoreAccess access = accessTo(path);
    // SQLite replays a journal beside the file into what this connection reads. Nothing of it is
    // written back, at closing, by a write or by a checkpoint, until the library with it has been
    // found to be ours and sound. A journal of another file would otherwise take its place.
    access.keepJournal = true;
    try {
        const bool journalLeftBehind = hasJournal(path) && access.readOnly.isEmpty() && !isInUse(path);
        auto db = std::make_unique<Store>(path, access);
        if (!isOurs(*db))
            failForTheLibrary(path, notOurs(path));
        const bool isEarlier = isEarlierVersion(db->one<int>("PRAGMA user_version"));
        if (!isEarlier || !access.readOnly.isEmpty())
            requireThisVersion(*db, path);
        if ((checks.quick || hasJournal(path)) && !isSoundWithJournal(*db, journalLeftBehind))
            failForTheLibrary(path, damaged(path));
        if (!isEarlier && lacksATable(*db))
            failForTheLibrary(path, damaged(path));
        db->keepJournalOnClose(false);
        markAsOurs(*db);
        if (isEarlier) {
            upgrade(*db);
            requireThisVersion(*db, path);
        }
        return db;
    } catch (const SQLite::Exception& error) {
        failToOpen(path, error.getErrorCode() & 0xff, error.what());
    } catch (const SqlFailure& error) {
        failToOpen(path, error.code, error.what());
    }
}

QStringList checkLibrary(const QString& path) {
    const auto db = openLibrary(path, {.quick = false});
    // What the full check finds amiss is not written back.
    db->keepJournalOnClose(true);
    const QStringList found = findDamage(*db);
    if (found.isEmpty())
        db->keepJournalOnClose(false);
    else if (isStrayJournal(path))
        failForStrayJournal(path);
    return found;
}

QStringList findDamage(Store& db) {
    QStringList found;
    try {
        found = db.all<QString>("PRAGMA integrity_check");
    } catch (const SqlFailure& error) {
        if (error.code != SQLITE_CORRUPT && error.code != SQLITE_NOTADB)
            throw;
        return {QString::fromUtf8(sqlite3_errstr(error.code))};
    }
    if (found == QStringList{"ok"})
        found.clear();
    for (const auto& [table, row, parent, key] :
         db.all<QString, int, QString, int>("PRAGMA foreign_key_check"))
        found << QStringLiteral("row %1 of %2 refers to a missing record of %3").arg(row).arg(table, parent);
    return found;
}

void createLibrary(const QString& path, const std::function<void(Store&)>& fill) {
    if (QFileInfo::exists(path))
        fail(QStringLiteral("There is a library at %1 already.").arg(path));
    const auto cannotCreate = [&](const QString& reason) {
        fail(QStringLiteral("The library at %1 cannot be created: %2.").arg(path, reason));
    };

    QDir().mkpath(QFileInfo(path).absolutePath());
    removeLeftDrafts(path);
    QTemporaryFile draft(draftTemplate(path));
    if (!draft.open())
        cannotCreate(draft.errorString());
    build(draft.fileName(), fill);

    // SQLite would replay the journal of a deleted library into the new one.
    if (!QFileInfo::exists(path))
        removeJournals(path);
    if (!draft.rename(path))
        cannotCreate(draft.errorString());
    draft.setAutoRemove(false);
}

void restoreLibrary(const QString& path, const QString& backup) {
    const QString library = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(backup).absoluteFilePath() == library)
        failForTheClerk(QStringLiteral("%1 is the library itself, not a backup of it.").arg(backup));
    QString draftPath;
    {
        if (!QFileInfo::exists(backup))
            failForTheClerk(QStringLiteral("There is no backup at %1.").arg(backup));
        StoreAccess access = accessTo(backup);
        access.readOnly = QStringLiteral("A backup is only read.");
        // Nothing writes a backup, and reading it leaves no journal files beside it.
        access.unchanging = !QFileInfo::exists(backup + "-wal");
        const QString damagedBackup =
            QStringLiteral("The backup %1 is damaged, so it is not restored. Take an earlier one.")
                .arg(backup);
        std::optional<Store> source;
        try {
            source.emplace(backup, access);
            if (!isOurs(*source))
                refuseBackup(backup, notOurs(backup));
            requireThisVersion(*source, backup);
            if (const QStringList found = findDamage(*source); !found.isEmpty())
                refuseBackup(backup, damagedBackup + " " + found.join("; "));
        } catch (const SQLite::Exception& error) {
            failForTheBackup(backup, error.getErrorCode() & 0xff, damagedBackup);
        } catch (const SqlFailure& error) {
            failForTheBackup(backup, error.code, damagedBackup);
        }

        QDir().mkpath(QFileInfo(library).absolutePath());
        removeLeftDrafts(library);
        QTemporaryFile draft(draftTemplate(library));
        if (!draft.open())
            fail(QStringLiteral("The library cannot be restored at %1: %2.")
                     .arg(library, draft.errorString()));
        draft.close();
        draft.setAutoRemove(false);
        draftPath = draft.fileName();
        source->copyInto(draftPath);
    }
    const auto withoutDraft = qScopeGuard([&] { QFile::remove(draftPath); });
    Store(draftPath).runScript("PRAGMA journal_mode = WAL");

    // Whatever program opens the library holds a lock on it; an exclusive one is had only when none does.
    // It is held until the backup lies in the library's place.
    std::optional<SQLite::Database> old;
    if (QFileInfo::exists(library)) {
        QFile::setPermissions(draftPath, QFile::permissions(library));
        try {
            old.emplace(QFile::encodeName(library).toStdString(), SQLite::OPEN_READWRITE);
            // Its journal goes with it, whoever it belongs to; nothing of it is copied in.
            sqlite3_db_config(old->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            old->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        } catch (const SQLite::Exception& error) {
            if ((error.getErrorCode() & 0xff) == SQLITE_BUSY ||
                (error.getErrorCode() & 0xff) == SQLITE_LOCKED)
                failForTheClerk(
                    QStringLiteral("A program is using the library at %1. Close Media and Tolvane at "
                                   "every desk, then restore it.")
                        .arg(library));
            // A damaged library is used by nobody.
        }
    }
    // The journals of the old library would be replayed into the backup.
    removeJournals(library);
    if (::rename(QFile::encodeName(draftPath).constData(), QFile::encodeName(library).constData()) != 0)
        fail(
            QStringLiteral("The library cannot be restored at %1: %2.").arg(library, qt_error_string(errno)));
}

void removeJournals(const QString& path) {
    for (const char* suffix : kJournals)
        QFile::remove(path + suffix);
}

void removeLeftDrafts(const QString& path) {
    const QFileInfo library(path);
    const QString prefix = draftPrefix(path);
    for (const QString& name : library.dir().entryList({prefix + "*"}, QDir::Files | QDir::Hidden)) {
        bool isNumber = false;
        const qint64 maker = name.mid(prefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        if (isNumber && maker > 0 && ::kill(static_cast<pid_t>(maker), 0) != 0 && errno == ESRCH)
            QFile::remove(library.dir().filePath(name));
    }
}

} // namespace server
