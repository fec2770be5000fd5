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

[[noreturn]] void failForUnknownId(Sql table, int id) {
    fail(QStringLiteral("there is no %1 %2").arg(QString::fromUtf8(table)).arg(id));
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
              "PRAGMA cache_size = -32000");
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
    run(nested ? "SAVEPOINT nested" : begin);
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
