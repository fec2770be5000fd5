#pragma once

#include <QObject>

/// While it lives no timer runs out by itself, so that a walk takes the same way on a slow machine as on a
/// quick one. Timers without an interval are left alone: they only wait their turn.
class StoppedTimers : public QObject {
public:
    StoppedTimers();
    ~StoppedTimers() override;

    /// Ends the short waits that are over before an operator's next move: work that was put off, and the
    /// press of a button by its access key.
    void finishShortWaits();

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    const QEvent* m_allowed = nullptr;
    int m_keyboardInterval;
};
