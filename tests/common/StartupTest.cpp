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

TEST_F(Startup, TheConnectWindowSaysWhichServerItConnectsToAndWhyItCannot) {
    // Stands for a server far away, and reads the connect window while it connects.
    struct Distant : Transport {
        std::optional<QString> open() override {
            for (const QWidget* window : Form::loaded())
                for (const QLabel* label : window->findChildren<QLabel*>())
                    shown += label->text() + u'\n';
            return QStringLiteral("The library server at library.example.org:7300 does not answer.");
        }
        Reply send(std::string_view, const Message&) override { return Status::OperationFailed; }
        QString where() const override { return "library.example.org:7300"; }
        QString shown;
    };
    const auto distant = std::make_shared<Distant>();
    gRequest.setTransport(distant);
    expectMessage(
        "Cannot connect to the library.\n\nThe library server at library.example.org:7300 does not answer.");
    EXPECT_FALSE(startProgram(kMediaProgram, {}, connectWindow));
    EXPECT_TRUE(distant->shown.contains("Connecting to the library server at library.example.org:7300..."))
        << distant->shown.toStdString();
    EXPECT_TRUE(QString(readFile(logFilePath())).contains("library.example.org:7300 does not answer"));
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
