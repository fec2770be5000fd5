#include "server/store/Store.h"

#include "server/store/SqlFunctions.h"

#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QUrl>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <unordered_map>

namespace server {
namespace {

/// How long a desk waits for another desk's write before it gives up.
constexpr int kLockWaitMs = 10'000;
/// Past this the journal's file is cut back to it, once the journal begins anew.
constexpr int kJournalKeptBytes = 16 * 1024 * 1024;
/// How often a journal that a read keeps is tried again while it grows by its bound.
constexpr int kRetriesABound = 16;
/// Searches put their SQL together from criteria, so the statements kept need a bound.
constexpr std::size_t kMostStatements = 1000;

struct SqlHash {
    using is_transparent = void;
    std::size_t operator()(Sql sql) const { return std::hash<Sql>()(sql); }
};

/// A statement prepared once and kept, with its own handle.
class Statement {
public:
    Statement(sqlite3* database, const std::string& sql) : m_database(database) {
        sqlite3_stmt* handle = nullptr;
        if (sqlite3_prepare_v3(database, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &handle, nullptr) != SQLITE_OK)
            throw SQLite::Exception(database);
        m_handle.reset(handle);
        if (!handle)
            throw SQLite::Exception("there is no statement");
    }

    sqlite3_stmt* handle() const { return m_handle.get(); }
    bool writes() const { return !sqlite3_stmt_readonly(handle()); }
    int parameterCount() const { return sqlite3_bind_parameter_count(handle()); }

    void bind(int position, const Value& value) {
        int result = SQLITE_OK;
        if (const auto* text = std::get_if<QString>(&value.data)) {
            const QByteArray utf8 = text->toUtf8();
            result =
                sqlite3_bind_text64(handle(), position, utf8.constData(),
                                    static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* integer = std::get_if<qint64>(&value.data)) {
            result = sqlite3_bind_int64(handle(), position, *integer);
        } else if (const auto* real = std::get_if<double>(&value.data)) {
            result = sqlite3_bind_double(handle(), position, *real);
        } else {
            result = sqlite3_bind_null(handle(), position);
        }
        check(result);
    }

    /// Whether there is a row.
    bool step() {
        const int result = sqlite3_step(handle());
        if (result == SQLITE_ROW)
            return true;
        if (result != SQLITE_DONE)
            throw SQLite::Exception(m_database, result);
        return false;
    }

    void reset() {
        sqlite3_reset(handle());
        sqlite3_clear_bindings(handle());
    }

private:
    void check(int result) const {
        if (result != SQLITE_OK)
            throw SQLite::Exception(m_database, result);
    }

    struct Finalize {
        void operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }
    };

    sqlite3* m_database;
    std::unique_ptr<sqlite3_stmt, Finalize> m_handle;
};

std::string joined(std::initializer_list<Sql> parts) {
    std::string sql;
    for (const Sql part : parts)
        sql += part;
    return sql;
}

/// Each page in the journal has a header of 24 bytes, and the journal one of 32.
qint64 journalBytes(int frames, qint64 pageBytes) {
    return frames > 0 ? 32 + frames * (pageBytes + 24) : 0;
}

/// The name by which SQLite opens the file: a URI where it is told that the file does not change.
std::string fileName(const QString& path, const StoreAccess& access) {
    if (!access.unchanging)
        return QFile::encodeName(path).toStdString();
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString() + "?immutable=1";
}

int openFlags(const StoreAccess& access) {
    return (access.readOnly.isEmpty() ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY) |
           SQLite::OPEN_NOMUTEX | (access.unchanging ? SQLite::OPEN_URI : 0);
}

} // namespace

struct Store::Connection {
    Connection(const QString& path, const StoreAccess& access)
        : database(fileName(path, access), openFlags(access), kLockWaitMs) {}

    Statement& prepared(Sql sql) {
        if (const auto known = statements.find(sql); known != statements.end())
            return known->second;
        if (statements.size() >= kMostStatements)
            statements.clear();
        const std::string text(sql);
        return statements.try_emplace(text, database.getHandle(), text).first->second;
    }

    bool inTransaction() const { return !sqlite3_get_autocommit(database.getHandle()); }

    SQLite::Database database;
    std::unordered_map<std::string, Statement, SqlHash, std::equal_to<>> statements;
    bool onlyReading = false;
};

Store::Store(const QString& path, StoreAccess access) : m_path(path), m_access(std::move(access)) {
    reopen();
}

void Store::reopen() {
    m_connection.reset();
    m_connection = std::make_unique<Connection>(m_path, m_access);
    addSqlFunctions(m_connection->database.getHandle());
    keepJournalOnClose(m_access.keepJournal);
    runScript("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY;"
              "PRAGMA cache_size = -32000; PRAGMA journal_size_limit = " +
              std::to_string(kJournalKeptBytes));
    installJournalBound();
}

Store::~Store() = default;

void Store::keepJournalOnClose(bool keep) {
    m_access.keepJournal = keep || !m_access.readOnly.isEmpty();
    sqlite3_db_config(m_connection->database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE,
                      m_access.keepJournal ? 1 : 0, nullptr);
}

int Store::insert(Sql table, const Columns& columns) {
    std::string names;
    std::string marks;
    Values values;
    for (const auto& [name, value] : columns) {
        names += joined({values.isEmpty() ? "" : ", ", name});
        marks += values.isEmpty() ? "?" : ", ?";
        values.append(value);
    }
    execute(joined({"INSERT INTO ", table, " (", names, ") VALUES (", marks, ")"}), values);
    return static_cast<int>(m_connection->database.getLastInsertRowid());
}

void Store::update(Sql table, int id, const Columns& columns) {
    std::string assignments;
    Values values;
    for (const auto& [name, value] : columns) {
        assignments += joined({values.isEmpty() ? "" : ", ", name, " = ?"});
        values.append(value);
    }
    if (run(joined({"UPDATE ", table, " SET ", assignments, " WHERE id = ?"}), values, id) == 0)
        failForUnknownId(table, id);
}

void Store::remove(Sql table, int id) {
    if (run(joined({"DELETE FROM ", table, " WHERE id = ?"}), id) == 0)
        failForUnknownId(table, id);
}

bool Store::has(Sql table, int id) {
    return exists(joined({"SELECT 1 FROM ", table, " WHERE id = ?"}), id);
}

void Store::copyInto(const QString& path) {
    SQLite::Database copy(QFile::encodeName(path).constData(), SQLite::OPEN_READWRITE);
    SQLite::Backup(copy, m_connection->database).executeStep();
}

bool Store::checkpoint(Checkpoint mode, std::chrono::milliseconds wait) {
    sqlite3* handle = m_connection->database.getHandle();
    const int sqliteMode =
        mode == Checkpoint::Passive ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_TRUNCATE;
    int frames = 0;
    int copied = 0;
    sqlite3_busy_timeout(handle, static_cast<int>(wait.count()));
    const int result = sqlite3_wal_checkpoint_v2(handle, nullptr, sqliteMode, &frames, &copied);
    sqlite3_busy_timeout(handle, kLockWaitMs);
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        throw SqlFailure(QString::fromUtf8(sqlite3_errmsg(handle)), result & 0xff);
    return result == SQLITE_OK && copied == frames;
}

void Store::boundJournal(const JournalBounds& bounds, std::function<void(bool)> holding) {
    m_journalBound = std::make_unique<JournalBound>(JournalBound{.bounds = bounds,
                                                                 .pageBytes = one<int>("PRAGMA page_size"),
                                                                 .next = bounds.beginAnewPast,
                                                                 .nextHold = bounds.holdWritesPast,
                                                                 .holding = std::move(holding)});
    installJournalBound();
}

void Store::installJournalBound() {
    if (!m_journalBound)
        return;
    // Called after each commit, when this connection holds no transaction. Its answer would be the
    // COMMIT's, so it is always OK: what is not done now is done after a later commit.
    const auto afterCommit = [](void* data, sqlite3* handle, const char* /*schema*/, int frames) {
        JournalBound& bound = *static_cast<JournalBound*>(data);
        const JournalBounds& bounds = bound.bounds;
        const qint64 bytes = journalBytes(frames, bound.pageBytes);
        const bool hold = bytes > bound.nextHold;
        if (bytes <= bound.next && !hold)
            return SQLITE_OK;
        int inJournal = 0;
        int copied = 0;
        // What no read needs any more is copied first, without waiting. While another checkpoint is
        // at work, the next commit tries again.
        if (sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inJournal, &copied) ==
            SQLITE_BUSY)
            return SQLITE_OK;
        if (!hold && copied < inJournal) {
            // A read needs an older view. While it lasts there is nothing more to copy, so trying again
            // soon costs little, and the journal is begun anew soon after it ends.
            bound.next = bytes + bounds.beginAnewPast / kRetriesABound;
            return SQLITE_OK;
        }
        // The reads that began before the last commit still use the journal, and beginning it anew
        // waits for them, while the writes wait too. Reads that begin before it has all been copied
        // use it as well, so long ones are held back meanwhile; short ones end within the wait.
        sqlite3_busy_timeout(handle, static_cast<int>((hold ? bounds.atMost : bounds.briefly).count()));
        if (hold && bound.holding)
            bound.holding(true);
        const bool begunAnew = sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                                         nullptr) == SQLITE_OK;
        if (hold && bound.holding)
            bound.holding(false);
        sqlite3_busy_timeout(handle, kLockWaitMs);
        if (begunAnew) {
            bound.next = bounds.beginAnewPast;
            bound.nextHold = bounds.holdWritesPast;
        } else if (hold) {
            bound.next = bytes + bounds.beginAnewPast / kRetriesABound;
            bound.nextHold = bytes + bounds.holdWritesPast;
        } else {
            bound.next = bytes + bounds.beginAnewPast;
        }
        return SQLITE_OK;
    };
    sqlite3_wal_hook(m_connection->database.getHandle(), afterCommit, m_journalBound.get());
}

void Store::runScript(Sql script) {
    m_connection->database.exec(std::string(script));
}

void Store::read(const std::function<void()>& work) {
    transact("BEGIN", [&] {
        const QScopedValueRollback onlyReading(m_connection->onlyReading, true);
        work();
    });
}

void Store::write(const std::function<void()>& work) {
    if (!m_access.readOnly.isEmpty())
        failForTheClerk(m_access.readOnly);
    transact("BEGIN IMMEDIATE", work);
}

void Store::transact(Sql begin, const std::function<void()>& work) {
    const bool nested = m_connection->inTransaction();
    try {
        run(nested ? "SAVEPOINT nested" : begin);
    } catch (const SqlFailure& error) {
        // Another program, such as a workstation with the library open, held the write lock all the
        // while that a write waits for it.
        if (error.code == SQLITE_BUSY)
            failForTheClerk(QStringLiteral("Another workstation or program held the library for over %1 "
                                           "seconds, so nothing was done. Try again in a moment.")
                                .arg(kLockWaitMs / 1000),
                            QString::fromUtf8(error.what()));
        throw;
    }
    try {
        work();
        if (nested)
            run("RELEASE nested");
    } catch (...) {
        // After some errors, a full disk among them, SQLite has rolled back already.
        if (m_connection->inTransaction())
            m_connection->database.tryExec(nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
        throw;
    }
    if (nested)
        return;
    try {
        run("COMMIT");
    } catch (const std::exception& error) {
        if (m_connection->inTransaction())
            m_connection->database.tryExec("ROLLBACK");
        if (begin == "BEGIN")
            throw; // a read has nothing to lose
        throw UnknownOutcome(error.what());
    }
}

void Store::failForNoRecord(Sql sql) {
    fail("no record for " + QString::fromUtf8(sql).simplified());
}

void Store::query(Sql sql, const Values& parameters, const std::function<bool(const Row&)>& take) {
    try {
        Statement& statement = m_connection->prepared(sql);
        if (statement.writes() && m_connection->onlyReading)
            throw SQLite::Exception("writing without the write lock");
        if (parameters.size() != statement.parameterCount())
            throw SQLite::Exception("wrong number of parameters");

        const auto reset = qScopeGuard([&] { statement.reset(); });
        for (int index = 0; index < parameters.size(); ++index)
            statement.bind(index + 1, parameters[index]);
        while (statement.step() && take(Row(statement.handle()))) {
        }
    } catch (const SQLite::Exception& error) {
        throw SqlFailure(QString::fromUtf8(error.what()) + " in " + QString::fromUtf8(sql).simplified(),
                         error.getErrorCode() & 0xff);
    }
}

int Store::execute(Sql sql, const Values& parameters) {
    query(sql, parameters, [](const Row&) { return true; });
    return m_connection->database.getChanges();
}

} // namespace server
