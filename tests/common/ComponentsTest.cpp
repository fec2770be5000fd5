#include "common/ComponentRegistration.h"
#include "common/Installation.h"
#include "platform/ItemPainting.h"
#include "platform/Settings.h"

#include <QProcess>

namespace {

using Components = Installation;

QByteArray stamp(const QByteArray& file, const QByteArray& product) {
    return "[Version]\nFileVersion=" + file + "\nProductVersion=" + product + "\n";
}

QStringList faults() {
    QStringList lines;
    for (const VersionFault& fault : CheckResources(ParseResourceTable()))
        lines << fault.resource + '|' + fault.version + '|' + fault.condition;
    return lines;
}

TEST_F(Components, EachKindOfFaultHasItsLine) {
    const struct {
        const char* name;
        QByteArray content;
        QStringList lines;
    } cases[] = {
        {"VsFlex7L.OCX", stamp("7.0.2.0", "10.0.0.0"), {}},
        {"VsFlex7L.OCX",
         stamp("7.0.1.164", "7.0.1.165"),
         {"VsFlex7L.OCX:|(7.0.1.165)|Wrong File Version:  (7.0.1.164)"}},
        {"QTXUCTBX.OCX",
         stamp("2.0.0.8", "2.0.0.6"),
         {"QTXUCTBX.OCX:|(2.0.0.7)|Wrong File Version:  (2.0.0.8)",
          "..|(2.0.0.7)|Wrong Product Version:  (2.0.0.6)"}},
        {"SSLstBar.OCX",
         stamp("1.0.2.5", "0.9.9.9"),
         {"SSLstBar.OCX:|(1.0.0.0)|Wrong Product Version:  (0.9.9.9)"}},
        {"VsFlex7N.OCX", "x", {"VsFlex7N.OCX:|(7.0.1.165)|File is missing."}},
        {"ActBar.OCX", stamp("1.0.6", "1.0.6.5"), {"ActBar.OCX:|(1.0.6.5)|No version Info."}},
    };
    for (const auto& [name, content, lines] : cases) {
        const QByteArray sound = readFile(component(name));
        writeFile(component(name), content);
        EXPECT_EQ(faults(), lines);
        writeFile(component(name), sound);
    }
}

TEST_F(Components, TheDevelopmentKeyMovesTheCheckToTheSystemDirectory) {
    writeFile(testPath("lib/actbar.ocx"), readFile(component("ActBar.OCX")));
    qputenv("QUORVEL_SYSTEM_DIR", testPath("lib").toUtf8());
    EXPECT_EQ(faults().size(), 0);

    Settings("Quorvel", "Client").setText("Software\\Palvent\\Northgate\\Development", "");
    EXPECT_EQ(faults().size(), 23);
    qunsetenv("QUORVEL_SYSTEM_DIR");
}

TEST_F(Components, TheVersionWindowPrintsItsListAndEndsTheProgram) {
    QFile::remove(component("Ctyear.OCX"));
    expectVersionWindow([](frmVersionInfo& window) {
        EXPECT_EQ(window.lstV_I_Resource.texts(1),
                  (QStringList{"Ctyear.OCX:", "(2.3.0.1)", "File is missing."}));
        // Each word of the heading stands over its column.
        const QLabel& heading = window.lblV_I_Table;
        const QString caption = heading.text();
        for (const auto& [word, column] : {std::pair{"Version", 1}, {"Error Condition", 2}}) {
            const int wordAt = heading.mapTo(&window, heading.contentsRect().topLeft()).x() +
                               heading.indent() +
                               heading.fontMetrics().horizontalAdvance(caption.left(caption.indexOf(word)));
            const QWidget& cells = *window.lstV_I_Resource.viewport();
            const int columnAt =
                cells.mapTo(&window, window.lstV_I_Resource.cellRect(1, column).topLeft()).x() + kCellPadding;
            EXPECT_NEAR(wordAt, columnAt, 2) << word;
        }
        press(window, Qt::Key_Escape);
        window.close(); // what Alt+F4 asks for, with no close box to click
        runPending();
        expectMessage(containing("saved as"));
        press(window, Qt::Key_Return);
    });
    EXPECT_TRUE(endsProgram([] { CheckResourcesAtStartup("", Qt::CaseSensitive); }));

    const QFileInfoList prints = QDir(qEnvironmentVariable("QUORVEL_PRINT_DIR")).entryInfoList({"*.pdf"});
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(pdfText(prints[0].filePath()).simplified(),
              "Resource Validation Errors 3/12/2025 10:00:00 AM Required Resource Error Condition "
              "Ctyear.OCX: File is missing. These errors must be corrected for this application to run.");
}

TEST_F(Components, OurOwnAreRegisteredInOrderEachAsOneArgument) {
    QFile::remove(component("Regwarden.exe"));
    const QString runs = writeRecordingProgram(component("Regwarden.exe")) + ".log";
    for (const char* name : {"QUORVELREPORTS.DLL", "Quorvel.dll.bak", "Dunmoor $(x) 1.dll", "Other.dll"})
        writeFile(component(name), "");

    RegisterComponents();

    QString expected;
    for (const char* name : {"QTX_UnicodeTree.ocx", "QTXUCTBX.OCX", "Quorvel2010-50.dll",
                             "QUORVELREPORTS.DLL", "Brackwell2009.11-151.dll", "Dunmoor $(x) 1.dll"})
        expected += "[/c][" + component(name) + "]\n";
    EXPECT_EQ(QString(readFile(runs)), expected);
}

TEST_F(Components, AUtilityThatDoesNotStartIsReportedForEachFile) {
    QFile::remove(component("Regwarden.exe"));
    for (int file = 0; file < 4; ++file)
        expectMessage(containing("Error starting regwarden task "));
    RegisterComponents();
    verifyModals();

    QDir(component()).removeRecursively();
    RegisterComponents();
}

TEST_F(Components, RegwardenChecksTheStamp) {
    const auto run = [](const char* name) {
        return QProcess::execute(component("Regwarden.exe"), {"/c", component(name)});
    };
    writeFile(component("ActBar.OCX"), stamp("1.0.6.5", "1.0"));
    EXPECT_EQ(run("Quorvel2010-50.dll"), 0);
    EXPECT_EQ(run("ActBar.OCX"), 1);
    EXPECT_EQ(run("Missing.dll"), 1);
}

} // namespace
