#pragma once

#include "server/import/Csv.h"
#include "server/signon/Passwords.h"
#include "server/store/Store.h"

#include <QSet>

#include <map>
#include <span>

namespace server {

/// A table with the column by which the CSV files name its records.
struct Keyed {
    const char* table;
    const char* key;
};

/// One import in progress: finds and stores records by their keys.
class Importer {
public:
    Importer(Store& db, HashCost hashCost) : db(db), hashCost(hashCost) {}

    std::optional<int> find(Keyed records, const Value& key);
    /// The record that a column names. Rejects the row when there is none.
    int refer(const CsvRow& row, const char* column, Keyed records);
    /// The records that a column lists.
    QList<int> referAll(const CsvRow& row, const char* column, Keyed records);

    /// Updates the record with this key, or adds it. Fails when this import has stored it already.
    int store(Keyed records, const Value& key, Columns columns);
    /// The ids that this import has stored in a table.
    QSet<int> stored(Sql table) { return m_stored[table]; }

    Store& db;
    const HashCost hashCost;

private:
    std::map<Sql, QSet<int>> m_stored;
};

/// What one kind of file holds and how its rows are stored.
struct ImportFile {
    /// For rows that are details of another record, such as a patron's fees.
    struct Owner {
        const char* column = nullptr; ///< Names the owner in the file.
        Keyed records{};
        Sql clear; ///< Deletes one owner's details.
    };

    const char* name;
    const char* columns;
    std::function<void(Importer&, const CsvRow&)> store;
    Owner owner;
};

/// Every kind of file, each after those that it refers to.
std::span<const ImportFile> importFiles();

} // namespace server
