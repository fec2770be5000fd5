#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrintJob.h"
#include "platform/Sound.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

TEST(Paths, BackslashesAndLetterCaseAreResolved) {
    const QString file = writeFile(testPath("media/Media.ini"), "x");
    EXPECT_EQ(resolvePath(testPath("MEDIA\\media.INI")), file);
    EXPECT_EQ(resolvePath(testPath("MEDIA\\New.ini")), testPath("media/New.ini"));
    EXPECT_TRUE(fileExists(testPath("Media\\MEDIA.ini")));
    EXPECT_FALSE(fileExists(testPath("media")));
    EXPECT_FALSE(fileExists(""));
}

TEST(Log, EachEntryIsOneLine) {
    writeLog("first\r\nforged entry");
    writeLog("second");
    const QStringList lines = QString(readFile(logFilePath())).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(": first forged entry"));
}

TEST(Sound, OnlyAFileThatExistsReachesThePlayer) {
    setProgramFolder(testPath());
    const auto restore = qScopeGuard([] { setProgramFolder({}); });
    const QString played = writeRecordingProgram(testPath("quorvel-play")) + ".log";
    const QString sound = writeFile(testPath("Ta da.wav"), "RIFF");

    playSound("");
    playSound(testPath("missing.wav"));
    playSound(sound);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFile(played).isEmpty(); }));
    EXPECT_EQ(QString(readFile(played)), "[" + sound + "]\n");
}

TEST(Sound, ThePlayerEndsWhenItCannotPlay) {
    QProcess player;
    player.start(programPath("quorvel-play"), {writeFile(testPath("broken.wav"), "RIFF")});
    ASSERT_TRUE(player.waitForFinished());
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
}

bool print(const QString& documentName, const QString& text) {
    PrintJob job(documentName);
    QPainter painter;
    if (painter.begin(&job.printer()))
        painter.drawText(600, 600, text);
    return job.finish(painter);
}

TEST(PrintJob, EachDocumentBecomesANewFileInThePrintFolder) {
    const QDir folder(qEnvironmentVariable("QUORVEL_PRINT_DIR"));
    for (const char* text : {"first", "second"}) {
        expectMessage(containing("saved as\n" + folder.filePath("Room 101 ")));
        EXPECT_TRUE(print("../Room: 101", text));
    }
    QStringList texts;
    for (const QFileInfo& file : folder.entryInfoList({"*.pdf"}))
        texts << pdfText(file.filePath()).trimmed();
    EXPECT_THAT(texts, testing::UnorderedElementsAre("first", "second"));
}

TEST(PrintJob, AFileIsOnThePaperOfTheRegion) {
    for (const auto& [region, paper] : {std::pair{"de_DE.UTF-8", QPageSize::A4},
                                        {"en_GB", QPageSize::A4},
                                        {"fr_BE@euro", QPageSize::A4},
                                        {"en_US.UTF-8", QPageSize::Letter},
                                        {"fr_CA.UTF-8", QPageSize::Letter},
                                        {"C.UTF-8", QPageSize::Letter}}) {
        qputenv("LC_PAPER", region);
        EXPECT_EQ(PrintJob("List").printer().pageLayout().pageSize().id(), paper) << region;
    }
}

TEST(PrintJob, ADocumentThatCannotBeWrittenIsReported) {
    qputenv("QUORVEL_PRINT_DIR", writeFile(testPath("no folder"), "").toUtf8());
    expectMessage(containing("could not be saved"));
    EXPECT_FALSE(print("List", "text"));
}

} // namespace
