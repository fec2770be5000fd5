#pragma once

class QAbstractButton;
class QEvent;
class QWidget;

/// Puts the wait gate, key preview and F1 in the way of all input, and has focus moves reported to the
/// controls.
void installInputRouter();

/// Whether the event is the operator's doing: a key, the mouse or the close box.
bool isOperatorInput(const QEvent& event);

/// An access key acts as a click does: it leaves the field first, and at once, before the next key.
void pressByAccessKey(QAbstractButton& button);

/// Discards operator input in an event filter, along with the shortcut that it would set off. Answers true.
bool discardInput(QEvent& event);

/// The window that the operator is working in, over which a box or a dialog belongs. It may be null.
QWidget* workingWindow();
