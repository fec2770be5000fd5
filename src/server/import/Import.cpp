#include "server/import/Import.h"

#include "server/import/Importer.h"

#include <QDir>
#include <QFileInfo>

namespace server {
namespace {

/// A misspelt name would otherwise pass for a file that was left out.
void checkNames(const QDir& folder) {
    // A folder that this account may not list would otherwise pass for one without files.
    const QFileInfo place(folder.path());
    if (!place.isDir())
        fail(folder.path() + ": there is no such folder");
    if (!place.isReadable() || !place.isExecutable())
        fail(folder.path() + ": this account may not read the folder");
    QStringList names = folder.entryList({"*.csv"}, QDir::Files);
    if (names.isEmpty())
        fail(folder.path() + ": there are no CSV files");
    for (const ImportFile& file : importFiles())
        names.removeOne(file.name);
    if (!names.isEmpty())
        fail(folder.filePath(names.first()) + ": this is not the name of a library file");
}

void importFile(Importer& importer, const ImportFile& file, const QString& path) {
    // Details replace those of every owner that the import names, here or in the owners' own file.
    const ImportFile::Owner& owner = file.owner;
    QSet<int> cleared;
    const auto clear = [&](int ownerId) {
        if (!cleared.contains(ownerId))
            importer.db.run(owner.clear, ownerId);
        cleared.insert(ownerId);
    };
    if (owner.column)
        for (const int ownerId : importer.stored(owner.records.table))
            clear(ownerId);

    readCsv(path, QString(file.columns).split(u','), [&](const CsvRow& row) {
        if (owner.column)
            clear(importer.refer(row, owner.column, owner.records));
        file.store(importer, row);
    });
}

} // namespace

std::optional<int> Importer::find(Keyed records, const Value& key) {
    return db.maybe<int>(std::string("SELECT id FROM ") + records.table + " WHERE " + records.key + " = ?",
                         key);
}

int Importer::refer(const CsvRow& row, const char* column, Keyed records) {
    const auto id = find(records, row.name(column));
    if (!id)
        row.reject(column, "is not known");
    return *id;
}

QList<int> Importer::referAll(const CsvRow& row, const char* column, Keyed records) {
    QList<int> ids;
    for (const QString& key : row.list(column)) {
        const auto id = find(records, key);
        if (!id)
            fail(QStringLiteral("\"%1\" in %2 is not known").arg(key, column));
        ids.append(*id);
    }
    return ids;
}

int Importer::store(Keyed records, const Value& key, Columns columns) {
    QSet<int>& stored = m_stored[records.table];
    std::optional<int> id = find(records, key);
    if (id && stored.contains(*id))
        fail(QStringLiteral("an earlier line has the same %1").arg(records.key));

    columns.emplaceBack(records.key, key);
    if (id)
        db.update(records.table, *id, columns);
    else
        id = db.insert(records.table, columns);
    stored.insert(*id);
    return *id;
}

void importFolder(Store& db, const QString& folder, HashCost cost) {
    const QDir files(folder);
    checkNames(files);
    Importer importer(db, cost);
    db.write([&] {
        for (const ImportFile& file : importFiles())
            if (files.exists(file.name))
                importFile(importer, file, files.filePath(file.name));
    });
}

} // namespace server
