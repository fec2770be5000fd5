#pragma once

#include <QStringList>

class QWidget;

/// What is amiss in a window: inputs that a screen reader has no name for, and controls that would be drawn
/// in its corner because no layout holds them. Pages that are not in front count too.
QStringList windowFaults(QWidget& window);

/// From now on a test fails when a window of the programs that it shows has such a fault.
void checkShownWindows();
