// The wait for a distant server: the windows paint, the wait shows, and nothing else reaches the program
// until the answer comes or the operator stops waiting.

#include "platform/ServerWait.h"

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Timer.h"
#include "support/Testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

using testing::IsEmpty;

namespace {

using namespace std::chrono_literals;

/// A desk's window that notes what reaches it.
class frmDesk : public Form {
public:
    frmDesk() : Form("frmDesk") {
        setMenus({mnuFile.add({mnuFileSave})});
        Column{Fields{{"&Barcode:", txtBarcode}}, Buttons{cmdOK}}.attachTo(this);
        txtBarcode.onEnter([this] { log << "scan " + txtBarcode.text(); });
        mnuFileSave.onClick([this] { log << "save"; });
        cmdOK.onClick([this] { log << "ok"; });
    }

    bool event(QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return Form::event(event);
    }

    TextEdit& txtBarcode = control("txtBarcode");
    Button& cmdOK = control("cmdOK", "&OK");
    Menu& mnuFile = control("mnuFile", "&File");
    Action& mnuFileSave = control("mnuFileSave", "&Save", ActionOptions{.shortcut = "Ctrl+S"});

    QStringList log;
    int paints = 0;
};

QWidget* shownWait() {
    return shownWindow("frmServerWait");
}

/// Waits for a server whose answer never comes by itself. At each look for it `clerk` acts, as the
/// operator would meanwhile, and says whether the answer is there now.
bool waitAsTheClerkDoes(const std::function<bool()>& clerk) {
    return waitForServer("library.example.org:7300", [&](std::chrono::milliseconds within) {
        if (clerk())
            return true;
        QThread::msleep(static_cast<unsigned long>(within.count()));
        return false;
    });
}

class ServerWait : public testing::Test {
protected:
    ServerWait() {
        showWindow(desk);
        focus(desk.txtBarcode);
    }

    frmDesk desk;
};

TEST_F(ServerWait, ShowsWithinHalfASecondWhileOnlyPaintReachesTheWindows) {
    Timer monitorRound(10ms);
    int rounds = 0;
    monitorRound.onTick([&] { ++rounds; });
    monitorRound.setEnabled(true);
    bool shot = false;
    QTimer::singleShot(20ms, &desk, [&] { shot = true; });
    // A window that has closed and is to go once nobody uses it any more.
    const QPointer<QObject> closed = new QObject;
    closed->deleteLater();

    QElapsedTimer sinceRequest;
    sinceRequest.start();
    std::optional<qint64> shownAfter;
    int paintsBefore = 0;
    QString waitedText;
    const bool answered = waitAsTheClerkDoes([&] {
        QWidget* wait = shownWait();
        if (wait && !shownAfter) {
            shownAfter = sinceRequest.elapsed();
            EXPECT_EQ(textOf(*wait, "lblWaiting"),
                      "Waiting for the library server at library.example.org:7300 to answer.");
            scan(desk.txtBarcode, "31001");
            press(desk, Qt::Key_S, Qt::ControlModifier);
            // A click reaches the window before the control under it.
            QTest::mouseClick(desk.windowHandle(), Qt::LeftButton, {},
                              desk.cmdOK.mapTo(&desk, desk.cmdOK.rect().center()));
            clickCloseBox(desk);
            // The window manager brings a clicked window to the front, and the wait stays before it.
            EXPECT_TRUE(wait->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
            paintsBefore = desk.paints;
            desk.update();
        }
        if (!shownAfter || sinceRequest.elapsed() < *shownAfter + 1500)
            return false;
        waitedText = textOf(*wait, "lblWaited");
        return true;
    });

    EXPECT_TRUE(answered);
    ASSERT_TRUE(shownAfter);
    EXPECT_LT(*shownAfter, 500);
    EXPECT_THAT(waitedText.toStdString(), testing::MatchesRegex("0:0[1-9]"));
    EXPECT_GT(desk.paints, paintsBefore);
    EXPECT_THAT(desk.log, IsEmpty());
    EXPECT_TRUE(desk.isLoaded());
    EXPECT_TRUE(desk.txtBarcode.hasFocus());
    EXPECT_EQ(desk.txtBarcode.text(), "");
    EXPECT_EQ(rounds, 0);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(closed);
    EXPECT_EQ(shownWait(), nullptr);

    // Afterwards all of it comes in its turn, but the operator's input, which is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shot && rounds > 0 && !closed; }));
    EXPECT_THAT(desk.log, IsEmpty());
}

TEST_F(ServerWait, TheOperatorStopsItWithItsButtonItsCloseBoxOrEscWhereverTheKeyboardIs) {
    const std::vector<std::function<void(QWidget&)>> stops{
        [](QWidget& wait) { click(wait, "cmdStop"); },
        [](QWidget& wait) { clickCloseBox(wait); },
        [this](QWidget&) { press(desk, Qt::Key_Escape); },
    };
    for (const auto& stop : stops) {
        QElapsedTimer waited;
        waited.start();
        EXPECT_FALSE(waitAsTheClerkDoes([&] {
            if (QWidget* wait = shownWait())
                stop(*wait);
            return waited.elapsed() > 5000;
        }));
        EXPECT_LT(waited.elapsed(), 5000);
        EXPECT_EQ(shownWait(), nullptr);
        EXPECT_TRUE(desk.isLoaded());
    }
    EXPECT_THAT(desk.log, IsEmpty());
}

} // namespace
