#pragma once

#include "server/store/Failure.h"
#include "server/store/Row.h"
#include "server/store/Value.h"

#include <chrono>
#include <functional>
#include <memory>

namespace server {

/// SQL, or the name of a table or column. Always the program's own text: values are bound.
using Sql = std::string_view;

/// Columns with their values, for `Store::insert` and `Store::update`.
using Columns = QList<std::pair<Sql, Value>>;

/// How a file is opened.
struct StoreAccess {
    /// Why the file can only be read, in the clerk's words; empty when it can be written. A write
    /// then fails with these words.
    QString readOnly;
    /// Where nothing can write the file or the journal beside it, SQLite is told that the file does
    /// not change.
    bool unchanging = false;
    /// Closing the connection leaves the journal beside the file instead of copying it in, from the
    /// moment that the file is opened; see `Store::keepJournalOnClose`.
    bool keepJournal = false;
};

/// How a checkpoint copies the journal into the file; see `Store::checkpoint`.
enum class Checkpoint {
    /// Copies what no read still needs, holding up nobody.
    Passive,
    /// Copies all of it and empties the journal's file.
    Truncate,
};

/// How the writer keeps the journal within bounds; see `Store::boundJournal`.
struct JournalBounds {
    /// Past this the journal is begun anew after a commit, as soon as no read needs an older view; that
    /// waits at most `briefly` for the reads that still use the journal.
    qint64 beginAnewPast;
    std::chrono::milliseconds briefly;
    /// Past this the writes wait until the reads that use the journal have ended, at most `atMost`.
    qint64 holdWritesPast;
    std::chrono::milliseconds atMost;
};

/// One connection to a library file. Statements are prepared once and kept; their parameters (`?`,
/// or `?1` to use one twice) follow the SQL as arguments. Every error is an exception.
///
///     const int seats = db.one<int>("SELECT capacity FROM room WHERE id = ?", roomId);
///     for (const auto& [id, name] : db.all<int, QString>("SELECT id, name FROM location")) ...
///     const Rows rows = db.all("SELECT id LOC, name LNA FROM location");
///
/// See SqlFunctions.h for what the SQL may call.
class Store {
public:
    /// Opens a file that exists.
    explicit Store(const QString& path, StoreAccess access = {});
    ~Store();

    /// Why the file can only be read; empty when it can be written.
    const QString& readOnlyReason() const { return m_access.readOnly; }
    const StoreAccess& access() const { return m_access; }

    /// Leaves the journal beside the file when the connection closes, instead of copying it into the
    /// file, until told otherwise. A connection that may not write always leaves it.
    void keepJournalOnClose(bool keep);

    /// Every row, in the form that `Row::as` gives for the types.
    template <typename... Types>
    QList<RowAs<Types...>> all(Sql sql, const auto&... parameters) {
        QList<RowAs<Types...>> rows;
        query(sql, gather(parameters...), [&](const Row& row) {
            rows.append(row.as<Types...>());
            return true;
        });
        return rows;
    }

    /// Hands each row to `take` as it is read, as `Row::as` gives it for the types.
    template <typename... Types>
    void each(Sql sql, const std::function<void(RowAs<Types...>)>& take, const auto&... parameters) {
        query(sql, gather(parameters...), [&](const Row& row) {
            take(row.as<Types...>());
            return true;
        });
    }

    /// The first row, if there is one.
    template <typename... Types>
    std::optional<RowAs<Types...>> maybe(Sql sql, const auto&... parameters) {
        std::optional<RowAs<Types...>> first;
        query(sql, gather(parameters...), [&](const Row& row) {
            first.emplace(row.as<Types...>());
            return false;
        });
        return first;
    }

    /// The first row. Fails when there is none, which is how an unknown id is answered.
    template <typename... Types>
    RowAs<Types...> one(Sql sql, const auto&... parameters) {
        auto first = maybe<Types...>(sql, parameters...);
        if (!first)
            failForNoRecord(sql);
        return *std::move(first);
    }

    /// Whether the query has any row.
    bool exists(Sql sql, const auto&... parameters) { return maybe<int>(sql, parameters...).has_value(); }

    /// Runs a statement that writes and answers how many rows it changed.
    int run(Sql sql, const auto&... parameters) { return execute(sql, gather(parameters...)); }

    /// Adds a record and answers its id.
    int insert(Sql table, const Columns& columns);
    /// Changes the record with this id. Fails when there is none.
    void update(Sql table, int id, const Columns& columns);
    /// Deletes the record with this id. Fails when there is none.
    void remove(Sql table, int id);
    /// Whether the table has a record with this id.
    bool has(Sql table, int id);

    /// Copies the whole file, as one unchanging view of it, into the empty file at `path`.
    void copyInto(const QString& path);

    /// Copies the journal into the file, and answers whether all of it is there now; after `Truncate`,
    /// whether the journal's file is empty. `Truncate` waits for a write under way, holds back other
    /// writes meanwhile, and waits for the reads that still use the journal, each wait at most `wait`;
    /// where that is not enough it copies what it can, as `Passive` does.
    bool checkpoint(Checkpoint mode, std::chrono::milliseconds wait = {});

    /// After each commit of this connection that leaves more than `beginAnewPast` in the journal, copies
    /// the journal into the file and begins it anew, which a checkpoint beside the writes cannot do while
    /// they keep coming. While a read needs an older view, it tries again each time the journal has grown
    /// by a sixteenth of that, and where the reads outlast the brief wait, once it has grown by as much
    /// again. Past `holdWritesPast`, the next writes wait for the reads instead, so that reads that
    /// follow each other cannot keep the journal forever; a read that outlasts that wait too, such as a
    /// backup, lets them go on until the journal has grown by as much again. This takes the place of
    /// SQLite's own checkpoints after commits. `holding` is told true before the writes wait for the
    /// reads and false after, so that long reads can wait to begin meanwhile: a read that begins during
    /// the wait uses the journal too, and the wait would be for it as well.
    void boundJournal(const JournalBounds& bounds, std::function<void(bool)> holding = {});

    /// Runs several statements without parameters.
    void runScript(Sql script);

    /// Does `work` on one unchanging view of the library. It cannot write.
    void read(const std::function<void()>& work);
    /// Takes the write lock and does all of `work`, or none of it when it throws. When the outermost
    /// call returns, the work is on disk. When its COMMIT fails it throws `UnknownOutcome`.
    void write(const std::function<void()>& work);

    /// Drops the connection and opens the file anew, as after an error that leaves the connection in
    /// doubt. The statements prepared so far go with it.
    void reopen();

private:
    struct Connection;

    static Values gather(const auto&... parameters) {
        Values values;
        values.reserve(sizeof...(parameters));
        (append(values, parameters), ...);
        return values;
    }
    template <typename T>
    static void append(Values& values, const T& parameter) {
        if constexpr (std::same_as<T, Values>)
            values.append(parameter);
        else
            values.emplaceBack(parameter);
    }

    [[noreturn]] static void failForNoRecord(Sql sql);
    /// Hands rows to `take` for as long as it answers true.
    void query(Sql sql, const Values& parameters, const std::function<bool(const Row&)>& take);
    int execute(Sql sql, const Values& parameters);
    void transact(Sql begin, const std::function<void()>& work);

    /// The bounds of `boundJournal`, and the sizes at which it tries next.
    struct JournalBound {
        JournalBounds bounds;
        qint64 pageBytes;
        qint64 next;
        qint64 nextHold;
        std::function<void(bool)> holding;
    };
    void installJournalBound();

    QString m_path;
    StoreAccess m_access;
    std::unique_ptr<JournalBound> m_journalBound; ///< where SQLite finds it, wherever the store moves
    std::unique_ptr<Connection> m_connection;
};

/// A COMMIT failed. SQLite may have put the transaction on disk all the same, so the work is neither
/// done nor undone until the file itself is asked.
struct UnknownOutcome : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace server
