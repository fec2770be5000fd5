#include "server/store/LibraryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace server {
namespace {

constexpr int kSchemaVersion = 2;

/// The files of schema/, in the order of their names.
constexpr Sql kSchema[] = {
#include "Schema.inc"
};

void build(const QString& path, const std::function<void(Store&)>& fill) {
    Store db(path);
    db.write([&] {
        for (const Sql script : kSchema)
            db.runScript(script);
        db.runScript("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        if (fill)
            fill(db);
    });
    db.runScript("PRAGMA journal_mode = WAL");
}

/// How many files of schema/ a library of version 1 was built from. Those after them are what it lacks.
constexpr std::size_t kScriptsOfVersion1 = 4;

/// Brings a library of version 1 to this version, all at once or not at all.
void upgrade(Store& db) {
    db.write([&] {
        if (db.one<int>("PRAGMA user_version") != 1)
            return;
        for (const Sql script : std::span(kSchema).subspan(kScriptsOfVersion1))
            db.runScript(script);
        db.runScript("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    });
}

} // namespace

QString libraryPath() {
    if (const QString named = qEnvironmentVariable("QUORVEL_LIBRARY"); !named.isEmpty())
        return QFileInfo(named).absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quorvel/library.db";
}

std::unique_ptr<Store> openLibrary(const QString& path) {
    if (!QFileInfo::exists(path))
        fail(QStringLiteral("There is no library at %1. Create one with \"quorvel-library import\" or "
                            "\"quorvel-library sample\".")
                 .arg(path));
    try {
        auto db = std::make_unique<Store>(path);
        if (db->one<int>("PRAGMA user_version") == 1)
            upgrade(*db);
        if (const int version = db->one<int>("PRAGMA user_version"); version != kSchemaVersion)
            fail(QStringLiteral("it is of version %1, not %2").arg(version).arg(kSchemaVersion));
        return db;
    } catch (const std::exception& error) {
        fail(QStringLiteral("The library at %1 cannot be opened: %2.").arg(path, error.what()));
    }
}

void createLibrary(const QString& path, const std::function<void(Store&)>& fill) {
    if (QFileInfo::exists(path))
        fail(QStringLiteral("There is a library at %1 already.").arg(path));
    const auto cannotCreate = [&](const QString& reason) {
        fail(QStringLiteral("The library at %1 cannot be created: %2.").arg(path, reason));
    };

    QDir().mkpath(QFileInfo(path).absolutePath());
    QTemporaryFile draft(QFileInfo(path).absoluteFilePath() + ".XXXXXX");
    if (!draft.open())
        cannotCreate(draft.errorString());
    build(draft.fileName(), fill);

    // SQLite would replay the journal of a deleted library into the new one.
    if (!QFileInfo::exists(path))
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(path + suffix);
    if (!draft.rename(path))
        cannotCreate(draft.errorString());
    draft.setAutoRemove(false);
}

} // namespace server
