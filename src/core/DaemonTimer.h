#pragma once

#include <QList>
#include <QString>

/// The time between two refreshes of the schedule monitor; 0 for none.
inline qint64 gDaemonIntervalMs = 0;
/// When the next refresh is due, on the clock of tickCount.
inline qint64 gDaemonDueTick = 0;

/// Milliseconds on a clock that neither wraps nor jumps.
qint64 tickCount();

/// The text's leading number, rounded to whole minutes, as milliseconds.
qint64 MinutesToMs(const QString& minutes);

/// Arms or stops the main window's monitor timer. Does nothing while the interval is 0.
void SetDaemonTimer(bool on);

bool isDaemonRefreshDue();
