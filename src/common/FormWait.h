#pragma once

class QWidget;

/// Shows the hourglass and keeps the operator's input from one window. It is not counted: one
/// `EndWaitForm` ends it however often it was begun.
void BeginWaitForm(QWidget* window);
void EndWaitForm(QWidget* window);

/// One window's wait state from here to the end of the scope.
class WaitForm {
public:
    explicit WaitForm(QWidget* window) : m_window(window) { BeginWaitForm(window); }
    ~WaitForm() { EndWaitForm(m_window); }
    WaitForm(const WaitForm&) = delete;
    WaitForm& operator=(const WaitForm&) = delete;

private:
    QWidget* m_window;
};
