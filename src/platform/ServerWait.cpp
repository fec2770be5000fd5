#include "platform/ServerWait.h"

#include "platform/Forms.h"
#include "platform/InputRouter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

/// So long the program waits as it does for the library on this computer, letting nothing run: most
/// answers come far sooner.
constexpr auto kUnseen = 100ms;
/// From then on the operator sees the wait.
constexpr auto kShown = 250ms;
/// How often the wait looks for the answer while the windows paint.
constexpr auto kLookEvery = 15ms;

bool s_waiting = false;

/// "1:05", of a wait that has lasted 65 seconds.
QString clockText(std::chrono::milliseconds waited) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

/// "Library Server": which server the desk waits for, and since when.
class frmServerWait : public Dialog {
public:
    explicit frmServerWait(const QString& where) : Dialog("frmServerWait", "Library Server") {
        lblIcon.setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(fromTwips(480, 480)));
        lblWaiting.setText(QStringLiteral("Waiting for the library server at %1 to answer.").arg(where));
        lblWaiting.setMinimumWidth(fromTwips(3600));
        Column{
            Row{Align(Qt::AlignTop, lblIcon), Grow(Column{lblWaiting, lblWaited})},
            Buttons{cmdStop},
        }
            .attachTo(this);
        setDefaultButton(cmdStop);
        setCancelButton(cmdStop);
        // A click on another window of the program brings that to the front, where it would hide the
        // wait: the clerk would meet a window that takes nothing, and no word of why.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        cmdStop.onClick([this] { stop(); });
        showWaited(0ms);
    }

    void showWaited(std::chrono::milliseconds waited) {
        if (const QString text = clockText(waited); lblWaited.text() != text)
            lblWaited.setText(text);
    }

    void stop() { onStop.raise(); }

    Event<> onStop;

private:
    Label& lblIcon = control("lblIcon");
    Paragraph& lblWaiting = control("lblWaiting");
    Label& lblWaited = control("lblWaited");
    Button& cmdStop = control("cmdStop", "&Stop Waiting");
};

/// Keeps from the program, while it lives, everything but what paints the windows and what the wait
/// window and its own timer take: the operator's input goes nowhere but Esc stops the wait; timers come
/// again later; deferred deletions are made once the wait is over.
class HeldBack : public QObject {
public:
    HeldBack(frmServerWait& window, const QTimer& look) : m_window(window), m_look(look) {
        qApp->installEventFilter(this);
    }

    ~HeldBack() override {
        qApp->removeEventFilter(this);
        for (const QPointer<QObject>& object : std::as_const(m_deletions)) {
            if (!object)
                continue;
            // A deletion that is asked for again while other events wait for the object would be taken
            // for the one that came already; the object goes before they would reach it anyway.
            QCoreApplication::removePostedEvents(object);
            object->deleteLater();
        }
    }
    Q_DISABLE_COPY_MOVE(HeldBack)

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (belongsToWindow(*receiver))
            return false;
        switch (event->type()) {
        case QEvent::Timer: return receiver != &m_look && isTimer(*receiver);
        case QEvent::DeferredDelete: m_deletions << receiver; return true;
        default: break;
        }
        if (!isOperatorInput(*event))
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            m_window.isVisible())
            m_window.stop();
        return discardInput(*event);
    }

private:
    bool belongsToWindow(const QObject& receiver) const {
        if (receiver.isWidgetType())
            return static_cast<const QWidget&>(receiver).window() == &m_window;
        return m_window.windowHandle() && &receiver == m_window.windowHandle();
    }

    /// The program's timers, and the single shots of both the program and the toolkit, which are
    /// asked for again until they are taken. The widgets' own timers paint.
    static bool isTimer(const QObject& receiver) {
        return qobject_cast<const QTimer*>(&receiver) || receiver.inherits("QSingleShotTimer");
    }

    frmServerWait& m_window;
    const QTimer& m_look;
    QList<QPointer<QObject>> m_deletions;
};

} // namespace

bool waitForServer(const QString& where, const std::function<bool(std::chrono::milliseconds)>& arrived) {
    if (arrived(kUnseen))
        return true;
    const QScopedValueRollback waiting(s_waiting, true);
    QElapsedTimer waited;
    waited.start();
    const auto sinceRequest = [&] { return kUnseen + std::chrono::milliseconds(waited.elapsed()); };

    const QPointer<QWidget> owner = workingWindow();
    frmServerWait window(where);
    QEventLoop loop;
    QTimer look;
    const HeldBack held(window, look);
    bool answered = false;
    window.onStop([&] { loop.quit(); });
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (arrived(0ms)) {
            answered = true;
            return loop.quit();
        }
        if (!window.isVisible() && sinceRequest() >= kShown)
            window.showUnfocused();
        window.showWaited(sinceRequest());
    });
    look.start(kLookEvery);
    loop.exec();

    const bool hadKeyboard = window.isActiveWindow();
    window.unload();
    if (hadKeyboard && owner && owner->isVisible())
        owner->activateWindow();
    return answered;
}

bool isWaitingForServer() {
    return s_waiting;
}
