#include "platform/Timer.h"

#include "platform/ServerWait.h"
#include "platform/WaitGate.h"

#include <QApplication>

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

} // namespace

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
        onTick.raise();
    } else if (isSingleShot()) {
        start();
    } else if (m_makesUp && !std::exchange(m_madeUpSoon, true)) {
        whenIdle(this, [this] {
            m_madeUpSoon = false;
            if (isActive())
                onTick.raise();
        });
    }
}
