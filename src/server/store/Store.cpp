#include "server/store/Store.h"

#include "server/store/SqlFunctions.h"

#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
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

void bind(SQLite::Statement& statement, int position, const Value& value) {
    if (const auto* text = std::get_if<QString>(&value.data))
        statement.bind(position, text->toStdString());
    else if (const auto* integer = std::get_if<qint64>(&value.data))
        statement.bind(position, static_cast<std::int64_t>(*integer));
    else if (const auto* real = std::get_if<double>(&value.data))
        statement.bind(position, *real);
    else
        statement.bind(position);
}

std::string joined(std::initializer_list<Sql> parts) {
    std::string sql;
    for (const Sql part : parts)
        sql += part;
    return sql;
}

[[noreturn]] void failForUnknownId(Sql table, int id) {
    fail(QStringLiteral("there is no %1 %2").arg(QString::fromUtf8(table)).arg(id));
}

} // namespace

struct Store::Connection {
    explicit Connection(const QString& path)
        : database(QFile::encodeName(path).constData(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX,
                   kLockWaitMs) {}

    struct Prepared {
        Prepared(SQLite::Database& database, const std::string& sql)
            : statement(database, sql),
              // SQLite lists the newest statement first.
              writes(!sqlite3_stmt_readonly(sqlite3_next_stmt(database.getHandle(), nullptr))) {}

        SQLite::Statement statement;
        bool writes;
    };

    Prepared& prepared(Sql sql) {
        if (const auto known = statements.find(sql); known != statements.end())
            return known->second;
        if (statements.size() >= kMostStatements)
            statements.clear();
        const std::string text(sql);
        return statements.try_emplace(text, database, text).first->second;
    }

    bool inTransaction() const { return !sqlite3_get_autocommit(database.getHandle()); }

    SQLite::Database database;
    std::unordered_map<std::string, Prepared, SqlHash, std::equal_to<>> statements;
    bool onlyReading = false;
};

Store::Store(const QString& path) : m_path(path) {
    reopen();
}

void Store::reopen() {
    m_connection.reset();
    m_connection = std::make_unique<Connection>(m_path);
    addSqlFunctions(m_connection->database.getHandle());
    runScript("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY;"
              "PRAGMA cache_size = -32000");
}

Store::~Store() = default;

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
        auto& prepared = m_connection->prepared(sql);
        SQLite::Statement& statement = prepared.statement;
        if (prepared.writes && m_connection->onlyReading)
            throw SQLite::Exception("writing without the write lock");
        if (parameters.size() != statement.getBindParameterCount())
            throw SQLite::Exception("wrong number of parameters");

        const auto reset = qScopeGuard([&] { statement.tryReset(); });
        for (int index = 0; index < parameters.size(); ++index)
            bind(statement, index + 1, parameters[index]);
        while (statement.executeStep() && take(Row(statement))) {
        }
    } catch (const SQLite::Exception& error) {
        fail(QString::fromUtf8(error.what()) + " in " + QString::fromUtf8(sql).simplified());
    }
}

int Store::execute(Sql sql, const Values& parameters) {
    query(sql, parameters, [](const Row&) { return true; });
    return m_connection->database.getChanges();
}

} // namespace server
