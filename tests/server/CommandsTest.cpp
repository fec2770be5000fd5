// quorvel-library and transact, as real processes.

#include "support/library/TestLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class Commands : public testing::Test {
protected:
    /// Runs a program of the build on this test's library and answers its exit code.
    int run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVEL_LIBRARY", library);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath(program), arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit);
        output = process.readAll().toStdString();
        return process.exitCode();
    }

    void write(const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
    const QString library = folder.filePath("new folder/library.db");
    std::string output;
};

} // namespace

TEST_F(Commands, TheSampleIsPrivateSoundAndNeverOverwritesALibrary) {
    ASSERT_EQ(run("quorvel-library", {"sample"}), 0) << output;
    EXPECT_FALSE(QFile::permissions(library) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    const auto db = server::openLibrary(library);
    EXPECT_EQ(db->one<QString>("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db->one<QString>("PRAGMA integrity_check"), "ok");
    db->insert("room_note_type", {{"name", "A day's work"}});

    EXPECT_EQ(run("quorvel-library", {"sample"}), 1);
    EXPECT_THAT(output, HasSubstr("already"));
    EXPECT_TRUE(
        server::openLibrary(library)->exists("SELECT 1 FROM room_note_type WHERE name = 'A day''s work'"));
}

TEST_F(Commands, AnImportCreatesALibraryWholeOrNotAtAll) {
    write("locations.csv", "code,name\nLAW,\"Law\tLibrary\"\n");
    write("operators.csv", "code,name,password,administers_security\nchief,Ann Chief,s3cret,perhaps\n");
    EXPECT_EQ(run("quorvel-library", {"import", folder.path()}), 1);
    EXPECT_THAT(output, HasSubstr("operators.csv:2: administers_security"));
    EXPECT_TRUE(QFileInfo(library).dir().isEmpty());

    write("operators.csv", "code,name,password,administers_security\nchief,Ann Chief,s3cret,yes\n");
    ASSERT_EQ(run("quorvel-library", {"import", folder.path()}), 0) << output;
    ASSERT_EQ(run("transact", {}, "LOGIN\tOI=chief\tPW=s3cret\nGETLOCS\nSLL\n"), 0);
    EXPECT_EQ(output, "0\tOI=chief\tON=Ann Chief\n0\tLOC=1\tLNA=Law\\tLibrary\n-98\tCANTREAD=LOC\n");
}
