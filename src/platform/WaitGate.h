#pragma once

class QWidget;

// The wait gate shows the hourglass and drops the operator's input. It disables nothing, so the focus stays
// where it is. It is not counted, and boxes and dialogs opened inside it are usable. Keys typed while the
// program is simply busy wait their turn and arrive afterwards.

/// Gates every window that is loaded now.
void beginWait();
/// Opens every gate.
void endWait();

void beginWait(QWidget& window);
void endWait(QWidget& window);

/// Whether any gate is shut.
bool isWaiting();
/// Whether input to this widget is dropped.
bool isGated(const QWidget& widget);

/// Lives while a modal window or a box is up: timers are held and the pointer is not the hourglass.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    static bool isActive();
    /// How many there have been.
    static int count();
};

/// Forgets a window's gate and leaves the wait state of the others alone.
void releaseGate(QWidget& window);
