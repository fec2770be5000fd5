// A disk that reports an error for a commit that it has written: the journal then holds the write,
// which a crash would bring back, although the desk was told that it failed.

#include "protocol/Password.h"
#include "support/library/TestLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <atomic>

using namespace server;
using testing::HasSubstr;

namespace {

/// Wraps the system's files of SQLite so that the next sync of a write-ahead journal fails after
/// its frames are written.
class FailingSync {
public:
    FailingSync() {
        s_real = sqlite3_vfs_find(nullptr);
        m_vfs = *s_real;
        m_vfs.zName = "failing-sync";
        m_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        m_vfs.xOpen = open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FailingSync() {
        sqlite3_vfs_register(s_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }

    void failNextJournalSync() { s_fail = true; }
    bool failed() const { return !s_fail; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool isJournal;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->isJournal = flags & SQLITE_OPEN_WAL;
        const int result = s_real->xOpen(s_real, name, shim->real, flags, outFlags);
        if (!shim->real->pMethods) {
            shim->base.pMethods = nullptr;
            return result;
        }
        s_methods = *shim->real->pMethods;
        s_methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        s_methods.xRead = [](sqlite3_file* f, void* data, int size, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), data, size, at);
        };
        s_methods.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), data, size, at);
        };
        s_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        s_methods.xSync = [](sqlite3_file* f, int flags) {
            if (reinterpret_cast<File*>(f)->isJournal && s_fail.exchange(false))
                return SQLITE_IOERR_FSYNC;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        s_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        s_methods.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        s_methods.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        s_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        s_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        s_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        s_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        s_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        s_methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return real(f)->pMethods->xShmUnmap(real(f), remove);
        };
        s_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int size, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, size, out);
        };
        s_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* data) {
            return real(f)->pMethods->xUnfetch(real(f), at, data);
        };
        shim->base.pMethods = &s_methods;
        return result;
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_io_methods s_methods{};
    static inline std::atomic<bool> s_fail = false;
    sqlite3_vfs m_vfs{};
};

} // namespace

TEST(UnknownOutcome, ASaveWhoseCommitFailedIsSettledByTheFileAndNeverComesBack) {
    TestLibrary library;
    const Message booking = library.bookingRequest({});
    // A copy that nothing else holds open, so that the last connection to close leaves only the file.
    const QTemporaryDir folder;
    const QString path = folder.filePath("library.db");
    ASSERT_TRUE(QFile::copy(library.path(), path));
    const auto count = [](const QString& file) {
        return openLibrary(file)->one<int>("SELECT count(*) FROM booking");
    };
    /// The file and its journal as a crash at this moment would leave them.
    const auto crashed = [&] {
        const QString copy = folder.filePath("crashed.db");
        for (const QString suffix : {"", "-wal"}) {
            QFile::remove(copy + suffix);
            QFile::copy(path + suffix, copy + suffix);
        }
        QFile::remove(copy + "-shm");
        return copy;
    };
    const auto signedOn = [&] {
        auto desk = std::make_unique<TestConnection>(path);
        desk->ok("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}});
        desk->ok("SLL", {{"LOC", library.location("MEDIA")}});
        return desk;
    };
    const int before = count(path);

    FailingSync disk;
    {
        const auto desk = signedOn();
        const auto reader = openLibrary(path); // as the service's readers hold the file open
        ASSERT_EQ(desk->send("NEWBK", booking).status, Status::Ok) << "the journal has frames";
        disk.failNextJournalSync();
        EXPECT_EQ(desk->send("NEWBK", booking).status, Status::OperationFailed);
        ASSERT_TRUE(disk.failed());
        EXPECT_EQ(count(crashed()), before + 1);
        const std::string log = desk->log().join(u'\n').toStdString();
        EXPECT_THAT(log, HasSubstr("may not have been saved"));
        EXPECT_THAT(log, HasSubstr("it was not saved"));
        EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok) << "the desk carries on";
    }
    EXPECT_EQ(count(path), before + 1);
    EXPECT_EQ(signedOn()->send("NEWBK", booking).status, Status::Ok);
    EXPECT_EQ(count(path), before + 2);
}
