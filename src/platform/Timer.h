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

    Event<> onTick;
};
