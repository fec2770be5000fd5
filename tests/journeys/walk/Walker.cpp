#include "Walker.h"

#include "core/DaemonTimer.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "platform/WaitGate.h"
#include "protocol/ServerTime.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// The passes of the event loop in which the program finishes what a move has set off.
constexpr int kQuietPasses = 4;
/// A dialog that is still up after so many moves to get out of it is a trap.
constexpr int kMostMovesToBackOut = 300;
constexpr int kMovesRemembered = 25;
constexpr int kMostWindows = 4;

constexpr char kMovesHere[] = "movesHere";

QString nameOf(const QWidget& window) {
    return window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName();
}

/// Tells message boxes apart, which all have one name.
QString placeOf(const QWidget& window) {
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return box ? u'"' + box->text().simplified().left(24) + u'"' : nameOf(window);
}

QWidget* windowInTheWay() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

} // namespace

Walker::Walker(unsigned seed, bool tells) : m_dice(seed), m_tells(tells) {
    qApp->installEventFilter(this);
}

int Walker::walk(const std::function<void()>& start, int moves) {
    m_movesLeft = moves;
    const auto idle = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                              this, &Walker::useIdleLoop);
    const auto stop = qScopeGuard([&] { disconnect(idle); });
    note("start");
    try {
        start();
        m_programLoop.exec();
    } catch (const ProgramEnded&) {
        // Nobody has signed on.
    }
    return moves - m_movesLeft;
}

bool Walker::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        static_cast<QKeyEvent*>(event)->setTimestamp(m_hands.time());
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    const bool isPopup = widget->windowType() == Qt::Popup;
    if (dynamic_cast<Form*>(widget) || (widget->isWindow() && !isPopup))
        m_windowsSeen.insert(nameOf(*widget));
    if (widget->isWindow()) {
        widget->setProperty(kMovesHere, 0);
        m_windows.removeAll(widget);
        m_windows << widget;
    }
    // The operator looks up from what was being entered.
    if (widget->isWindow() && widget->isModal())
        m_hands.stop();
    return false;
}

void Walker::useIdleLoop() {
    // A move may run event loops of its own, and those must not use up this one's wake-up.
    const auto keepAwake = qScopeGuard([] { QAbstractEventDispatcher::instance()->wakeUp(); });
    if (m_hands.areBusy()) {
        m_idlePasses = 0;
        m_hands.makeNextMotion();
    } else if (++m_idlePasses == 1) {
        m_timers.finishShortWaits();
    } else if (m_idlePasses >= kQuietPasses) {
        m_idlePasses = 0;
        makeMove();
    }
}

void Walker::makeMove() {
    if (programHasEnded()) {
        if (QWidget* late = windowInTheWay())
            late->hide();
        return m_programLoop.quit();
    }
    checkWaitState();
    if (isBackingOut() && !windowInTheWay())
        return m_programLoop.quit();
    QWidget* window = chooseWindow();
    if (!window || m_movesLeft < -kMostMovesToBackOut) {
        fail(window ? "There is no way out of " + placeOf(*window) : "The program runs on without a window");
        return runHandler([] { endProgram(); });
    }

    --m_movesLeft;
    if (!windowInTheWay() && m_dice.oneIn(60))
        return letTimePass();
    if (window->windowType() != Qt::Popup && !window->isActiveWindow()) {
        window->activateWindow();
        return note("turn to " + placeOf(*window));
    }
    const std::vector<Move> moves = movesIn(*window, m_hands, m_dice);
    const Move& move = choose(moves, *window);
    m_hands.pause();
    note(QString("%1: %2 %3").arg(placeOf(*window), move.name, move.make()));
}

void Walker::checkWaitState() {
    const QWidget* modal = QApplication::activeModalWidget();
    const bool atRest = !windowInTheWay() && !isHandlerRunning();
    if (modal ? isGated(*modal) : atRest && (isWaiting() || QApplication::overrideCursor())) {
        fail("The wait state was left on");
        endWait();
    }
}

QWidget* Walker::chooseWindow() {
    m_windows.removeIf([](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    if (QWidget* window = windowInTheWay(); window || m_windows.isEmpty())
        return window;
    QWidget* active = QApplication::activeWindow();
    if (!m_windows.contains(active) || (m_windows.size() > kMostWindows && active == m_windows.first()))
        return m_windows.last();
    return m_dice.oneIn(30) ? m_dice.oneOf(m_windows).data() : active;
}

const Move& Walker::choose(const std::vector<Move>& moves, QWidget& window) {
    window.setProperty(kMovesHere, window.property(kMovesHere).toInt() + 1);
    const auto keyOf = [place = placeOf(window)](const Move& move) { return place + u'/' + move.name; };
    const auto interest = [&](const Move& move) { return move.appeal / (1 + m_timesMade[keyOf(move)]); };

    double allInterest = 0;
    for (const Move& move : moves)
        allInterest += move.givesUp ? 0 : interest(move);
    const double urge = urgeToLeave(window, std::ssize(moves));
    const auto weight = [&](const Move& move) { return move.givesUp ? urge * allInterest : interest(move); };

    double allWeight = 0;
    for (const Move& move : moves)
        allWeight += weight(move);
    double lot = m_dice.fraction() * allWeight;
    const auto drawn =
        std::ranges::find_if(moves, [&](const Move& move) { return (lot -= weight(move)) < 0; });
    const Move& move = drawn == moves.end() ? moves.front() : *drawn;
    ++m_timesMade[keyOf(move)];
    return move;
}

/// From 0 to 1: it grows with a visit, and the faster the less there is to do.
double Walker::urgeToLeave(const QWidget& window, qsizetype choices) const {
    if (&window == m_windows.first())
        return 0.0005; // The main window.
    if (isBackingOut() || m_windows.size() > kMostWindows + 2)
        return 1;
    const bool isOfTheToolkit = !dynamic_cast<const Form*>(&window) && !window.inherits("QMenu");
    const double usualVisit = isOfTheToolkit ? 3 : 12 + 1.5 * choices;
    return std::min(1.0, std::pow(window.property(kMovesHere).toInt() / usualVisit, 2));
}

void Walker::letTimePass() {
    setLibraryNow(libraryNow().addSecs(m_dice.below(20 * 60)));
    note("wait until " + toServerText(libraryNow()));
    gDaemonDueTick = 0;
    if (auto* timer = dynamic_cast<Timer*>(m_windows.first()->findChild<QTimer*>("tmrDaemon"));
        timer && timer->isActive())
        timer->tick();
}

void Walker::note(const QString& line) {
    if (m_tells)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    m_lastMoves << line;
    if (m_lastMoves.size() > kMovesRemembered)
        m_lastMoves.removeFirst();
}

void Walker::fail(const QString& why) {
    ADD_FAILURE() << qPrintable(why) << ", after:\n  " << qPrintable(m_lastMoves.join("\n  "));
}
