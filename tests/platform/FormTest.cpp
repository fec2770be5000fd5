#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Timer.h"
#include "platform/WaitGate.h"
#include "support/Testing.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest-spi.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A small window that notes what happens to it.
class frmSample : public Form {
public:
    frmSample() : Form("frmSample") {
        setMenus({mnuFile.add({mnuFileSave})});
        Column{Fields{{"&Barcode:", txtBarcode}, {"&Name:", txtName}}, Buttons{cmdOK, cmdCancel}}.attachTo(
            this);
        setDefaultButton(cmdOK);
        txtBarcode.onEnter([this] { log << "scan " + txtBarcode.text(); });
        txtBarcode.onLostFocus([this] { log << "left barcode"; });
        mnuFileSave.onClick([this] { log << "save"; });
        cmdOK.onClick(this, &Form::accept);
    }

    TextEdit& txtBarcode = control("txtBarcode");
    TextEdit& txtName = control("txtName");
    Button& cmdCancel = control("cmdCancel", "Cancel");
    Button& cmdOK = control("cmdOK", "&OK");
    Menu& mnuFile = control("mnuFile", "&File");
    Action& mnuFileSave = control("mnuFileSave", "&Save", ActionOptions{.shortcut = "Ctrl+S"});

    QStringList log;
    QStringList life;
    bool staysOpen = false;
    bool givesUpAtLoad = false;

private:
    void loadEvent() override {
        life << "load";
        if (givesUpAtLoad)
            unload();
    }
    void activateEvent() override { life << "activate"; }
    bool queryUnloadEvent(UnloadReason reason) override {
        life << (reason == UnloadReason::CloseBox ? "close box?" : "code?");
        return !staysOpen;
    }
    void unloadEvent() override { life << "unload"; }
};

class OpenForm : public testing::Test {
protected:
    OpenForm() { showWindow(form); }

    frmSample form;
};

TEST(MessageBox, ShowsAllOfALongText) {
    for (const int sentences : {2, 12}) {
        expectDialog("messageBox", [](QWidget& box) {
            const auto& label = find<QLabel>(box, "qt_msgbox_label");
            if (label.wordWrap())
                EXPECT_GE(label.height(), label.heightForWidth(label.width()));
            else
                EXPECT_GE(label.width(), label.sizeHint().width());
            press(box, Qt::Key_Escape);
        });
        showWarning(QString("This room is booked already. ").repeated(sentences));
    }
}

} // namespace

TEST(FormLife, AModalWindowLoadsOnceAndItsResultsOutliveIt) {
    frmSample form;
    form.load();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Form::findLoaded<frmSample>(), &form);

    expectDialog<frmSample>([](frmSample& shown) {
        type(shown.txtName, "Ada");
        press(shown, Qt::Key_Return);
    });
    EXPECT_TRUE(form.showModal());
    EXPECT_EQ(form.txtName.text(), "Ada");
    EXPECT_THAT(form.life, ElementsAre("load", "activate", "code?", "unload"));
    EXPECT_THAT(Form::loaded(), IsEmpty());
}

TEST(FormLife, AWindowThatUnloadsWhileLoadingNeverShows) {
    frmSample form;
    form.givesUpAtLoad = true;
    EXPECT_FALSE(form.showModal());
    form.showModeless();
    EXPECT_FALSE(form.isVisible());
}

TEST(FormLife, AHandlerOutlivesItsWindowWhichIsThenDeleted) {
    const QPointer form = &Form::create<frmSample>();
    showWindow(*form);
    QEventLoop program;
    QObject::connect(form, &QObject::destroyed, &program, &QEventLoop::quit);
    bool survived = false;
    form->cmdCancel.onClick([&] {
        form->unload();
        showInformation("Closed.");
        survived = form;
    });
    expectMessage("Closed.");
    QTimer::singleShot(0, &form->cmdCancel, &QPushButton::click);
    program.exec();
    EXPECT_TRUE(survived);
    EXPECT_FALSE(form);
}

TEST(FormLife, ChildWindowsLoadOnceAndComeToTheFront) {
    Form frame("frmFrame");
    auto& area = makeControl<Pages>(&frame, "area");
    Column{area}.attachTo(frame);
    showWindow(frame);
    auto& first = Form::create<frmSample>();
    auto& second = Form::create<frmSample>();

    first.showIn(area);
    second.showIn(area);
    first.showIn(area);
    EXPECT_FALSE(second.isVisible());
    EXPECT_THAT(first.life, ElementsAre("load", "activate", "activate"));
    scan(frame, "31001");
    EXPECT_THAT(first.log, testing::Contains("scan 31001"));
}

TEST(FormLife, EndingTheProgramLeavesEveryModalWindowAndRunsNothingMore) {
    frmSample form;
    form.cmdCancel.onClick([] { endProgram(); });
    expectDialog<frmSample>([](frmSample& shown) { click(shown.cmdCancel); });
    EXPECT_TRUE(endsProgram([&] {
        form.showModal();
        ADD_FAILURE() << "The caller went on";
    }));
    EXPECT_THAT(form.life, ElementsAre("load", "activate"));
}

TEST_F(OpenForm, TheCloseBoxAsksAndEscapeNeedsACancelButton) {
    form.staysOpen = true;
    press(form, Qt::Key_Escape);
    clickCloseBox(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_THAT(form.life, ElementsAre("load", "activate", "close box?"));

    form.staysOpen = false;
    form.setCancelButton(form.cmdCancel);
    form.cmdCancel.setEnabled(false);
    clickCloseBox(form);
    EXPECT_TRUE(form.isLoaded());
    form.cmdCancel.setEnabled(true);
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isLoaded());
}

TEST(TitleBar, OffersTheButtonsThatTheWindowKeepsToAndHintsNoOthers) {
    struct Case {
        TitleButtons asked;
        bool sizable;
        Qt::WindowFlags hinted;
    };
    const Case cases[] = {
        {TitleButton::Close | TitleButton::Minimize | TitleButton::Maximize, true,
         Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint},
        {TitleButton::Close | TitleButton::Maximize, false, Qt::WindowCloseButtonHint},
        {TitleButton::Close | TitleButton::Maximize, true,
         Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint},
        {{}, true, {}},
    };
    constexpr Qt::WindowFlags kButtons = Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    for (const Case& test : cases) {
        frmSample form;
        form.setObjectName("sample"); // a window of no Part
        form.setSizable(test.sizable);
        form.setTitleButtons(test.asked);
        showWindow(form);
        EXPECT_EQ(form.windowFlags() & kButtons, test.hinted);
        EXPECT_EQ(bool(form.windowFlags() & Qt::WindowSystemMenuHint), bool(test.hinted));
        EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
        form.unload();
    }
}

TEST_F(OpenForm, WithoutACloseBoxAskingTheWindowManagerToCloseDoesNothing) {
    form.setCancelButton(form.cmdCancel);
    form.setObjectName("sample"); // a window of no Part
    form.setTitleButtons(TitleButton::Minimize);
    form.close(); // Alt+F4
    runPending();
    EXPECT_TRUE(form.isVisible());
    EXPECT_THAT(form.life, ElementsAre("load", "activate"));
    EXPECT_NONFATAL_FAILURE(clickCloseBox(form), "no close box");
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(OpenForm, ActivationFollowsAnotherWindowButNotAMessageBox) {
    expectMessage("Hello");
    messageBox("Hello");
    runPending();
    EXPECT_EQ(form.life.count("activate"), 1);

    frmSample other;
    expectDialog<frmSample>([](frmSample& shown) { click(shown.cmdOK); });
    other.showModal();
    runPending();
    EXPECT_EQ(form.life.count("activate"), 2);
}

TEST_F(OpenForm, TabFollowsThePictureAndLabelsNameTheirFields) {
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        visited << form.focusWidget()->objectName();
        press(form, Qt::Key_Tab);
    }
    EXPECT_THAT(visited, ElementsAre("txtBarcode", "txtName", "cmdOK", "cmdCancel"));
    EXPECT_EQ(form.txtName.accessibleName(), "Name");
    press(form, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(form.txtName.hasFocus());
}

/// Two sets of options, each with a field between its choices.
class frmPeriods : public Form {
public:
    frmPeriods() : Form("frmPeriods") {
        Column{txtFirst, Group{"Day", Cells{{optDay, txtDay}, {optRange, txtRange}}},
               Group{"Sort", Column{optUp, optDown}}, cmdOK}
            .attachTo(this);
        for (TextEdit* edit : {&txtFirst, &txtDay, &txtRange})
            edit->setAccessibleName(edit->objectName());
        optRange.setChecked(true);
        optUp.setChecked(true);
    }

    TextEdit& txtFirst = control("txtFirst");
    OptionButton& optDay = control("optDay", "Day");
    TextEdit& txtDay = control("txtDay");
    OptionButton& optRange = control("optRange", "Range");
    TextEdit& txtRange = control("txtRange");
    OptionButton& optUp = control("optUp", "Up");
    OptionButton& optDown = control("optDown", "Down");
    Button& cmdOK = control("cmdOK", "&OK");
};

TEST(OptionSets, TabStopsAtTheChosenOptionOfEachSetWhereverTheFocusEntered) {
    frmPeriods form;
    showWindow(form);
    const auto visit = [&](QWidget& start) {
        start.setFocus();
        QStringList visited;
        for (int i = 0; i < 6; ++i) {
            visited << form.focusWidget()->objectName();
            press(form, Qt::Key_Tab);
        }
        return visited;
    };
    EXPECT_THAT(visit(form.txtDay),
                ElementsAre("txtDay", "optRange", "txtRange", "optUp", "cmdOK", "txtFirst"));
    form.optDay.setChecked(true);
    form.optDown.setChecked(true);
    EXPECT_THAT(visit(form.txtFirst),
                ElementsAre("txtFirst", "optDay", "txtDay", "txtRange", "optDown", "cmdOK"));
}

TEST_F(OpenForm, OnlyAMoveWithinTheWindowLosesTheFocus) {
    frmSample other;
    showWindow(other);
    showWindow(form);
    expectPopup("");
    form.mnuFile.popup();
    EXPECT_THAT(form.log, IsEmpty());

    press(form, Qt::Key_O, Qt::AltModifier);
    EXPECT_THAT(form.log, ElementsAre("left barcode"));
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(OpenForm, TwoFieldsThatEachTakeTheFocusBackDoNotFight) {
    for (TextEdit* field : {&form.txtBarcode, &form.txtName})
        field->onLostFocus([field] {
            showWarning("Check " + field->objectName());
            field->setFocus();
        });
    expectMessage("Check txtBarcode");
    press(form, Qt::Key_Tab);
    showWindow(form);
    EXPECT_TRUE(form.txtBarcode.hasFocus());
}

TEST_F(OpenForm, ScansNeitherRunTogetherNorPressTheDefaultButton) {
    scan(form, "31001");
    scan(form, "31002");
    form.txtBarcode.deselect();
    form.txtName.setFocus();
    form.txtBarcode.setFocus();
    scan(form, "31003");
    EXPECT_THAT(form.log, ElementsAre("scan 31001", "scan 31002", "left barcode", "scan 31003"));
    EXPECT_TRUE(form.isLoaded());
}

TEST_F(OpenForm, ALineFeedEndsAScanOnce) {
    const auto lineFeed = [&] {
        QTest::sendKeyEvent(QTest::Click, &form.txtBarcode, Qt::Key_J, '\n', Qt::ControlModifier);
    };
    type(form.txtBarcode, "31001");
    lineFeed();
    scan(form, "31002");
    lineFeed();
    EXPECT_THAT(form.log, ElementsAre("scan 31001", "scan 31002"));
}

TEST_F(OpenForm, ALineFeedInAPlainEditPressesTheDefaultButtonOnce) {
    const auto lineFeed = [&] {
        QTest::sendKeyEvent(QTest::Click, &form.txtName, Qt::Key_J, '\n', Qt::ControlModifier);
    };
    form.staysOpen = true;
    type(form.txtName, "31001");
    lineFeed();
    EXPECT_EQ(form.life.count("code?"), 1);
    type(form.txtName, "31002");
    press(form.txtName, Qt::Key_Return);
    lineFeed();
    EXPECT_EQ(form.life.count("code?"), 2);
}

TEST_F(OpenForm, AScanAtABoxDoesNotAnswerItAndIsEnteredAfterwards) {
    struct Case {
        std::function<QString()> ask;
        QStringList scans;
        Qt::Key answer;
        QStringList log;
    };
    const Case cases[] = {
        {[] { return showWarning("Damaged."), QString("ok"); },
         {"31002"},
         Qt::Key_Return,
         {"scan 31001", "ok", "scan 31002"}},
        // A scan may begin with a letter that answers the box: only a letter typed alone answers.
        {[] { return QString(askYesNo("Charge the damaged item?") ? "yes" : "no"); },
         {"Y2002", "N2003"},
         Qt::Key_N,
         {"scan 31001", "no", "scan Y2002", "scan N2003"}},
    };
    std::function<QString()> ask;
    form.txtBarcode.onEnter([&] {
        if (form.txtBarcode.text() == u"31001")
            form.log << ask();
    });
    for (const Case& test : cases) {
        ask = test.ask;
        form.log.clear();
        expectDialog("messageBox", [&](QWidget& box) {
            for (const QString& barcode : test.scans)
                scan(box, barcode);
            EXPECT_TRUE(box.isVisible());
            press(box, test.answer);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        });
        scan(form, "31001");
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.log.size() >= test.log.size(); }));
        EXPECT_EQ(form.log, test.log);
    }
}

TEST_F(OpenForm, AQuestionTakesOnlyItsAnswersAndNoScanWhereverTheFocusWas) {
    using Closing = void (*)(QWidget&);
    const Closing esc = [](QWidget& box) { press(box, Qt::Key_Escape); };
    const Closing altF4 = [](QWidget& box) { box.close(); };
    struct Case {
        BoxButtons buttons;
        Closing closing;
        std::optional<Answer> closed; ///< None where the box stays.
    };
    const Case cases[] = {
        {BoxButtons::YesNo, esc, {}},
        {BoxButtons::YesNo, altF4, {}},
        {BoxButtons::YesNoCancel, esc, Answer::Cancel},
        {BoxButtons::YesNoCancel, altF4, Answer::Cancel},
        {BoxButtons::OkCancel, esc, Answer::Cancel},
        {BoxButtons::OkCancel, altF4, Answer::Cancel},
    };
    focus(form.txtName);
    form.log.clear();
    for (const Case& test : cases) {
        expectDialog("messageBox", [&](QWidget& box) {
            for (const char* barcode : {"N31001", "Y31002", "31003", "n3", "7"})
                scan(box, barcode);
            ASSERT_TRUE(box.isVisible());
            test.closing(box);
            if (!test.closed) {
                EXPECT_TRUE(box.isVisible());
                press(box, Qt::Key_N);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        });
        EXPECT_EQ(messageBox("Charge the damaged item?", {.buttons = test.buttons}),
                  test.closed.value_or(Answer::No));
    }
    runPending();
    EXPECT_TRUE(form.txtName.text().isEmpty());
    EXPECT_THAT(form.log, IsEmpty());
}

TEST_F(OpenForm, AQuestionIsKeptFromAScanWhereverItComesUp) {
    const auto askAndAnswer = [] {
        expectDialog("messageBox", [](QWidget& box) {
            for (const char* barcode : {"N31001", "31002"})
                scan(box, barcode);
            ASSERT_TRUE(box.isVisible());
            press(box, Qt::Key_Y);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        });
        return messageBox("Cancel this booking?", {.buttons = BoxButtons::YesNo});
    };
    struct Case {
        const char* where;
        std::function<Answer()> ask;
    };
    const Case cases[] = {
        {"while no window of the program has the focus",
         [&] {
             form.txtName.clearFocus();
             QApplication::setActiveWindow(nullptr);
             return askAndAnswer();
         }},
        {"in the wait state",
         [&] {
             beginWait();
             const Answer answer = askAndAnswer();
             endWait();
             return answer;
         }},
        {"from another box",
         [&] {
             std::optional<Answer> answer;
             expectDialog("messageBox", [&](QWidget& box) {
                 answer = askAndAnswer();
                 press(box, Qt::Key_Return);
             });
             showWarning("The booking has changed.");
             return answer.value_or(Answer::Ok);
         }},
    };
    for (const Case& test : cases) {
        focus(form.txtName);
        form.log.clear();
        EXPECT_EQ(test.ask(), Answer::Yes) << test.where;
        runPending();
        EXPECT_TRUE(form.txtName.text().isEmpty()) << test.where;
        EXPECT_THAT(form.log, IsEmpty()) << test.where;
    }
}

TEST_F(OpenForm, ABoxThatGetsAheadOfAnotherCanBeAnswered) {
    expectDialog("messageBox", [](QWidget& box) { clickCloseBox(box); });
    expectMessage("Please choose a requester.");
    QTimer::singleShot(0, &form, [] { showWarning("Please enter a valid date."); });
    showWarning("Please choose a requester.");
}

TEST_F(OpenForm, TheWaitGateDropsInputKeepsTheFocusAndLeavesBoxesUsable) {
    beginWait();
    beginWait();
    scan(form, "31001");
    press(form, Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.cmdOK.geometry().center());
    clickCloseBox(form);
    EXPECT_TRUE(form.txtBarcode.hasFocus());
    EXPECT_THAT(form.log, IsEmpty());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(QApplication::overrideCursor());

    expectDialog("inputBox", [](QWidget& box) {
        EXPECT_FALSE(QApplication::overrideCursor());
        scan(box, "77");
    });
    EXPECT_EQ(inputBox("Number:"), "77");

    endWait();
    EXPECT_FALSE(QApplication::overrideCursor());
    scan(form, "31002");
    press(form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(form.log, ElementsAre("scan 31002", "save"));
}

TEST_F(OpenForm, OneWindowCanWaitAlone) {
    frmSample other;
    showWindow(other);
    beginWait(other);
    scan(other, "1");
    scan(form, "2");
    endWait();
    scan(other, "3");
    EXPECT_THAT(form.log + other.log, ElementsAre("scan 2", "scan 3"));
}

TEST_F(OpenForm, TimersAreHeldWhileAReplyMayBeInUse) {
    Timer timer(std::chrono::hours(1));
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    const auto tickAndClose = [&](QWidget& window) {
        timer.tick();
        window.hide();
    };

    beginWait();
    timer.tick();
    endWait();
    expectDialog("messageBox", tickAndClose);
    messageBox("Hello");
    expectDialog("mnuFile", tickAndClose);
    form.mnuFile.popup();
    EXPECT_EQ(ticks, 0);

    timer.tick();
    EXPECT_EQ(ticks, 1);
}

TEST(ModalScript, AnUnexpectedOrMissingBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(askYesNo("Delete <b>all</b>?")), "Delete <b>all</b>?");
    expectMessage("Saved.");
    EXPECT_NONFATAL_FAILURE(verifyModals(), "never came");
}
