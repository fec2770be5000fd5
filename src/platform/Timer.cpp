#include "platform/Timer.h"

#include "platform/Form.h"
#include "platform/ServerWait.h"
#include "platform/WaitGate.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

/// Whether nothing holds a work that waits: no handler, and timers not held; or, `overDialog`, only a
/// dialog that the clerk looks at.
bool isFree(bool overDialog) {
    return (!timersAreHeld() && !isHandlerRunning()) || (overDialog && isIdleOverDialog());
}

void tryAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> work,
              bool overDialog = false) {
    QTimer::singleShot(delay, context, [context, work = std::move(work), overDialog] {
        if (!isFree(overDialog))
            tryAfter(50ms, context, work, overDialog);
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

bool isIdleOverDialog() {
    const auto* front = dynamic_cast<const Form*>(QApplication::activeModalWidget());
    return front && front->isIdleModal() && !isWaiting() && !isWaitingForServer() &&
           !QApplication::activePopupWidget();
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
    if (isFree(m_overDialogs)) {
        raiseTick();
    } else if (isSingleShot()) {
        start();
    } else if (m_makesUp && !std::exchange(m_madeUpSoon, true)) {
        tryAfter(
            0ms, this,
            [this] {
                m_madeUpSoon = false;
                if (isActive())
                    raiseTick();
            },
            m_overDialogs);
    }
}

void Timer::raiseTick() {
    const QScopedValueRollback ticking(gTicking, gTicking + 1);
    onTick.raise();
}
