#pragma once

#include "platform/Event.h"

#include <QTimer>

#include <chrono>

/// True while a modal window, a popup, the wait state or a wait for the server is up: someone may still
/// be reading a reply.
bool timersAreHeld();

/// Runs the work once, from the event loop, as soon as no handler runs and timers are not held; never
/// after `context` is gone.
void whenIdle(QObject* context, std::function<void()> work);

/// A timer whose ticks are skipped while timers are held. It starts stopped.
class Timer : public QTimer {
public:
    explicit Timer(std::chrono::milliseconds interval);

    void setEnabled(bool enabled);
    /// What the end of each interval does. A test calls it instead of waiting.
    void tick();
    /// A tick skipped while timers were held comes as soon as they are not, rather than an interval
    /// later: for what the clerk should hear the moment the box in front of it is answered.
    void setMakesUpHeldTicks(bool makesUp) { m_makesUp = makesUp; }

    Event<> onTick;

private:
    bool m_makesUp = false;
    bool m_madeUpSoon = false;
};
