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

/// Runs the work once, as a handler, from the event loop as soon as the handler that runs now has
/// ended with every box that it opened: no handler as deep runs, nothing is waited for, no popup is
/// up, and the modal window in front now, or none, is in front again. So it may open a modal window of
/// its own above a dialog that stays up, and never comes between a request and the reading of its
/// reply. Where that window closes first, it waits as `whenIdle` does. Never after `context` is gone.
void whenHandlerHasEnded(QObject* context, std::function<void()> work);

/// Whether a tick of a `Timer` runs now: what it asks for is the program's own doing, not the clerk's.
bool isTicking();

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
    /// Raises `onTick`, marked as a tick.
    void raiseTick();

    bool m_makesUp = false;
    bool m_madeUpSoon = false;
};
