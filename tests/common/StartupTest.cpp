#include "common/Startup.h"

#include "common/Commands.h"
#include "common/Installation.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/library/TestLibrary.h"

namespace {

struct Startup : Installation {
    Startup() { gRequest.setTransport(std::make_shared<server::EmbeddedTransport>(library.path())); }
    ~Startup() override { gRequest.setTransport(nullptr); }

    TestLibrary library;
    ConnectWindow connectWindow;
};

TEST_F(Startup, ASoundInstallationConnects) {
    SessionContext::settings().setText("SupportMenuCaption", "&Help Desk");
    EXPECT_TRUE(startProgram(kTolvaneProgram, {"one", "two"}, connectWindow));
    EXPECT_EQ(gSession.commandLine(), "one two");
    EXPECT_EQ(gSupportMenuCaption, "&Help Desk");

    ASSERT_EQ(Form::loaded().size(), 1);
    connectWindow.Close();
    EXPECT_TRUE(Form::loaded().isEmpty());

    expectDialog("frmAbout", [](QWidget& about) {
        EXPECT_EQ(textOf(about, "lblTitle"), "Quorvel Media System Admin");
        click(about, "cmdOK");
    });
    showAbout();
}

TEST_F(Startup, ALibraryThatCannotBeOpenedIsExplainedAndLogged) {
    const QString missing = testPath("missing.db");
    gRequest.setTransport(std::make_shared<server::EmbeddedTransport>(missing));
    expectMessage(containing(missing));
    EXPECT_FALSE(startProgram(kMediaProgram, {}, connectWindow));
    EXPECT_TRUE(Form::loaded().isEmpty());
    EXPECT_TRUE(QString(readFile(logFilePath())).contains(missing));
}

TEST_F(Startup, NoCheckSkipsTheVersionCheckInMediaOnlyInSmallLetters) {
    QFile::remove(component("Ctyear.OCX"));
    EXPECT_TRUE(startProgram(kMediaProgram, {"-x/nocheck"}, connectWindow));
    EXPECT_TRUE(startProgram(kTolvaneProgram, {"/NOCHECK"}, connectWindow));

    expectVersionWindow([](frmVersionInfo& window) { click(window.cmdV_I_Exit); });
    EXPECT_TRUE(endsProgram([&] { (void)startProgram(kMediaProgram, {"/NOCHECK"}, connectWindow); }));
}

TEST(Abort, UnloadsTheMainWindowAndEndsTheProgram) {
    Form mainWindow("frmMain");
    mainWindow.load();
    EXPECT_TRUE(endsProgram([&] { abortProgram(mainWindow); }));
    EXPECT_FALSE(mainWindow.isLoaded());
}

} // namespace
