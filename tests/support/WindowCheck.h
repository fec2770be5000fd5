#pragma once

#include <QStringList>

class QWidget;

/// What is amiss in a window: inputs that a screen reader has no name for, and controls that would be drawn
/// in its corner because no layout holds them. Pages that are not in front count too.
QStringList windowFaults(QWidget& window);

/// Access keys that two controls shown in the window at once would share, each with the controls' names.
/// The menu bar's keys are left out: a button takes such a key before the menu.
QStringList sharedAccessKeys(QWidget& window);

/// Whether the window's title bar offers the buttons that the window, or the message box, is known to have.
QStringList titleButtonFaults(const QWidget& window);

/// From now on a test fails when a window of the programs that it shows has such a fault.
void checkShownWindows();
