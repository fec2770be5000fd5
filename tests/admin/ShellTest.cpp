#include "admin/AdminTest.h"
#include "admin/shell/Main.h"
#include "admin/shell/Prefs.h"
#include "admin/shell/TypeListWindow.h"
#include "admin/shell/frmPrefs.h"
#include "platform/HelpBook.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/media/SystemError.h"

namespace admin {
namespace {

class Shell : public AdminTest {
protected:
    bool startEnds() {
        const bool ended = endsProgram([&] { start(); });
        Form::deleteCreated();
        return ended;
    }

    void grant(const char* decimals, const char* security, const char* policies) {
        script->answerOnce("SAInit",
                           {Status::Ok, {{"Dec", decimals}, {"Sec", security}, {"MSPG", policies}}});
    }
};

TEST_F(Shell, TheRightsShapeTheListBarAndTheMenu) {
    const struct {
        const char* security;
        const char* policies;
        int groups;
        const char* current;
    } cases[] = {{"Y", "Y", 2, "Media Scheduling"},
                 {"Y", "N", 1, "Operator Security"},
                 {"y", "Y", 1, "Media Scheduling"}};
    for (const auto& [security, policies, groups, current] : cases) {
        grant("2.5", security, policies);
        const frmMain& window = start();
        EXPECT_EQ(window.albMain.groups().size(), groups);
        EXPECT_EQ(window.albMain.currentGroup(), current);
        EXPECT_EQ(window.mnuFunctionOperator.isVisible(), *security == 'Y');
        EXPECT_EQ(window.mnuFunctionMedia.isVisible(), *policies == 'Y');
        EXPECT_EQ(gDecimalPlaces, 2);
        Form::deleteCreated();
    }
}

TEST_F(Shell, AnOperatorWithoutEitherRightIsTurnedAway) {
    expectSignOn("desk");
    expectMessage("You are not allowed to enter Media Scheduling System Administration, please consult your "
                  "librarian.");
    EXPECT_TRUE(endsProgram([] { Main({"/nocheck"}); }));
}

// A start that cannot go on says why before the program ends.
TEST_F(Shell, AFailedStartIsToldAndEnds) {
    const auto toldAndEnds = [&](const ExpectedText& told) {
        expectSignOn("admin");
        expectMessage(told);
        const bool ended = endsProgram([] { Main({"/NOCHECK"}); });
        Form::deleteCreated();
        verifyModals();
        return ended;
    };
    script->answerOnce("SAInit", Status::DatabaseError);
    EXPECT_TRUE(toldAndEnds("Database error."));
    script->answerOnce("SAInit", Status::OperationFailed);
    EXPECT_TRUE(toldAndEnds("Database error -97."));
    for (const char* decimals : {"", "two", "40000"}) {
        grant(decimals, "Y", "Y");
        EXPECT_TRUE(toldAndEnds(containing("number of decimals"))) << decimals;
    }
    expectDialog("frmLogin", [](QWidget& login) { click(login, "cmdCancel"); });
    EXPECT_TRUE(endsProgram([] { Main({"/nocheck"}); }));
}

TEST_F(Shell, AFunctionLoadsOnceAndFitsTheWindow) {
    frmMain& window = start();
    const QSize size = window.size();
    for (const ListBarGroup& group : window.albMain.groups()) {
        for (const ListBarItem& item : group.items) {
            const auto& child = open<ChildWindow>(item.text);
            runPending();
            EXPECT_EQ(child.lblFormID.text(), " " + group.caption + " - " + item.text);
            EXPECT_EQ(child.size().expandedTo(child.minimumSizeHint()), child.size())
                << qPrintable(item.text);
        }
    }
    EXPECT_EQ(window.size(), size);

    click(find<QAction>(window, "mnuFunctionOperatorOperators"));
    EXPECT_EQ(window.area.currentWidget()->objectName(), "frmSecurityOperators");
    EXPECT_EQ(helpContextOf(window.area.currentWidget()), 67);
    EXPECT_EQ(script->count("LstMSOper"), 1);
}

TEST_F(Shell, TheCloseBoxAsksOnlyTheOperatorWhoWantsIt) {
    frmMain& window = start();
    expectDialog<frmPrefs>([](frmPrefs& dialog) {
        // F1 tells what the preference does, not just the opening page.
        const HelpBook help(programPath("Tolvane.chm"));
        EXPECT_EQ(help.indexOfContext(helpContextOf(&dialog)), help.indexOfFile("preferences.md"));
        click(dialog.chkWarnOnClose);
        click(dialog.cmdOK);
    });
    click(window.mnuFilePreferences);
    EXPECT_EQ(Settings("QuorvelTolvane", "admin").text("WarnOnClose"), "True");

    expectMessage("You are about to close the Media Tolvane module.", Answer::Cancel);
    EXPECT_FALSE(endsProgram([&] { clickCloseBox(window); }));
    EXPECT_TRUE(endsProgram([&] { click(window.mnuFileExit); }));
    Form::deleteCreated();

    library.db().run("UPDATE operator SET administers_policies = 1 WHERE code = 'desk'");
    frmMain& other = start("desk");
    EXPECT_TRUE(endsProgram([&] { clickCloseBox(other); }));
}

using TypeLists = AdminTest;

void fill(TypeListWindow& window, const QString& description, const QString& code) {
    type(window.txtTypeDescription, description);
    type(window.txtTypeCode, code);
}

TEST_F(TypeLists, ATypeIsAddedChangedAndDeletedInEachList) {
    for (const char* function : {"Equipment Types", "Media Types", "Maintenance Types", "Media Room Types",
                                 "Media Room Detail Types"}) {
        SCOPED_TRACE(function);
        auto& window = open<TypeListWindow>(function);
        const int rows = window.vsf.rowCount();

        click(window.cmdNew);
        fill(window, "  0 first ", "   ");
        EXPECT_FALSE(window.cmdSave.isEnabled());
        type(window.txtTypeCode, " aa ");
        if (window.chkFlag)
            click(*window.chkFlag);
        press(window.txtTypeCode, Qt::Key_Return);
        EXPECT_EQ(window.vsf.currentRow(), 1);
        EXPECT_EQ(window.vsf.texts(1).join(u'|'), window.chkFlag ? "0 first|aa|Y" : "0 first|aa");

        openRow(window.vsf, "0 first");
        EXPECT_TRUE(!window.chkFlag || (window.chkFlag->isChecked() && !window.chkFlag->isEnabled()));
        fill(window, "zebra", "zz");
        click(window.cmdSave);
        EXPECT_EQ(window.vsf.currentRow(), rows + 1);
        EXPECT_EQ(window.vsf.currentText(), "zebra");

        expectMessage("You will delete \"zebra\"\n\nAre you sure?", Answer::Yes);
        click(window.cmdDelete);
        EXPECT_EQ(window.vsf.rowCount(), rows);
    }
}

TEST_F(TypeLists, ARefusalKeepsTheFrameOpenOnTheFieldAtFault) {
    auto& window = open<TypeListWindow>("Media Room Types");
    const int rows = window.vsf.rowCount();
    click(window.cmdNew);
    EXPECT_EQ(window.fra.title(), "New Media Room Type:");

    fill(window, "Classroom", "NEW");
    expectMessage("A record already exists with that Type Description.");
    click(window.cmdSave);
    EXPECT_EQ(window.focusWidget(), &window.txtTypeDescription);

    fill(window, "Cinema", "CLASS");
    expectMessage("A record already exists with that Type Code.");
    click(window.cmdSave);
    EXPECT_EQ(window.focusWidget(), &window.txtTypeCode);

    script->answerOnce("AddMSRmTyp", Status::DatabaseError);
    expectMessage("Database error.");
    click(window.cmdSave);
    script->answerOnce("AddMSRmTyp", Status::OperationFailed);
    expectMessage("Database error -97.");
    click(window.cmdSave);
    EXPECT_TRUE(window.fra.isVisible());

    press(window.txtTypeDescription, Qt::Key_Escape);
    EXPECT_FALSE(window.fra.isVisible());
    EXPECT_EQ(window.vsf.rowCount(), rows);
}

// A save or a deletion whose answer was lost, and that the server then says was done: the list shows the
// record as it now stands, the frame that held the saved edit closes as after the save, and nothing is
// stored twice nor met as another's.
TEST_F(TypeLists, AWriteWhoseAnswerWasLostIsShownOnceTheServerSaysItWasDone) {
    auto& window = open<TypeListWindow>("Media Room Types");
    auto& other = open<TypeListWindow>("Equipment Types");
    const int rows = window.vsf.rowCount();
    const auto stored = [&] {
        return library.db().one<int>("SELECT count(*) FROM room_type WHERE code = 'CIN'");
    };
    open<TypeListWindow>("Media Room Types");
    click(window.cmdNew);
    fill(window, "Cinema", "CIN");
    // Another list holds an edit of its own with the same words, which is not the one that was saved.
    open<TypeListWindow>("Equipment Types");
    click(other.cmdNew);
    fill(other, "Cinema", "CIN");
    open<TypeListWindow>("Media Room Types");
    script->loseAnswerOnce("AddMSRmTyp");
    expectMessage(mayHaveBeenDone("the new entry"));
    click(window.cmdSave);
    EXPECT_TRUE(window.fra.isVisible());
    EXPECT_EQ(window.vsf.rowCount(), rows);

    expectMessage("The new entry was added.");
    gRequest.settling()->tick();
    awaitSettlements();
    EXPECT_FALSE(window.fra.isVisible());
    EXPECT_EQ(window.vsf.rowCount(), rows + 1);
    EXPECT_GT(window.vsf.findRow(0, "Cinema"), 0);
    EXPECT_FALSE(other.fra.isHidden());
    EXPECT_EQ(other.txtTypeDescription.text(), "Cinema");
    EXPECT_EQ(stored(), 1);

    pickRow(window.vsf, "Cinema");
    expectMessage("You will delete \"Cinema\"\n\nAre you sure?", Answer::Yes);
    script->loseAnswerOnce("DelMSRmTyp");
    expectMessage(mayHaveBeenDone("the deletion"));
    click(window.cmdDelete);
    EXPECT_EQ(window.vsf.rowCount(), rows + 1);
    expectMessage("The entry was deleted.");
    gRequest.settling()->tick();
    awaitSettlements();
    EXPECT_EQ(window.vsf.rowCount(), rows);
    EXPECT_EQ(window.vsf.findRow(0, "Cinema"), 0);
    EXPECT_EQ(stored(), 0);
}

TEST_F(TypeLists, ATypeInUseStaysAndItsUsersAreNamed) {
    auto& window = open<TypeListWindow>("Media Room Types");
    const std::pair<const char*, const char*> cases[] = {{"Storage Room", "tables:\n\nRoom\nRoom Type Rule"},
                                                         {"Seminar Room", "table:\n\nRoom"}};
    for (const auto& [name, users] : cases) {
        pickRow(window.vsf, name);
        expectMessage(containing("You will delete"), Answer::Yes);
        expectMessage(QString("Media Room Type is in use by the following ") + users);
        click(window.cmdDelete);
        EXPECT_EQ(window.vsf.currentText(), name);
    }
}

} // namespace
} // namespace admin
