#include "platform/Timer.h"

#include "platform/ServerWait.h"
#include "platform/WaitGate.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

void tryAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> work) {
    QTimer::singleShot(delay, context, [context, work = std::move(work)] {
        if (timersAreHeld() || isHandlerRunning())
            tryAfter(50ms, context, work);
        else
            runHandler(work);
    });
}

/// Ticks that run now, one inside another where a tick lets events run.
int gTicking = 0;

/// How soon a work that waits for a handler to end looks again.
constexpr auto kLookAgain = 10ms;

/// Whether nothing runs now that `whenHandlerHasEnded` waits for: no handler at `depth` or deeper, no
/// wait, no popup, and `front` (or, for none, no modal window at all) in front.
bool hasEnded(int depth, const QWidget* front) {
    return handlerDepth() < depth && !isWaiting() && !isWaitingForServer() &&
           !QApplication::activePopupWidget() && QApplication::activeModalWidget() == front &&
           (front || !ModalScope::isActive());
}

void afterHandler(QObject* context, int depth, QPointer<QWidget> front, bool hadFront,
                  std::function<void()> work, std::chrono::milliseconds after) {
    QTimer::singleShot(after, context, [=, work = std::move(work)]() mutable {
        if (hadFront && (!front || !front->isVisible()))
            return whenIdle(context, std::move(work));
        if (!hasEnded(depth, front))
            return afterHandler(context, depth, front, hadFront, std::move(work), kLookAgain);
        runHandler(work);
    });
}

} // namespace

void whenHandlerHasEnded(QObject* context, std::function<void()> work) {
    QWidget* front = QApplication::activeModalWidget();
    // Asked outside any handler, as a test may, it waits for none to run.
    afterHandler(context, std::max(handlerDepth(), 1), front, front != nullptr, std::move(work), 0ms);
}

bool isTicking() {
    return gTicking > 0;
}

bool timersAreHeld() {
    return ModalScope::isActive() || isWaiting() || isWaitingForServer() ||
           QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

void whenIdle(QObject* context, std::function<void()> work) {
    tryAfter(0ms, context, std::move(work));
}

Timer::Timer(std::chrono::milliseconds interval) {
    setInterval(interval);
    connect(this, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool enabled) {
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}

void Timer::tick() {
    // A command that lets events run, as a print may, is not interrupted either.
    if (!timersAreHeld() && !isHandlerRunning()) {
        raiseTick();
    } else if (isSingleShot()) {
        start();
    } else if (m_makesUp && !std::exchange(m_madeUpSoon, true)) {
        whenIdle(this, [this] {
            m_madeUpSoon = false;
            if (isActive())
                raiseTick();
        });
    }
}

void Timer::raiseTick() {
    const QScopedValueRollback ticking(gTicking, gTicking + 1);
    onTick.raise();
}
