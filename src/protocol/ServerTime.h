#pragma once

#include <QDateTime>
#include <QString>

// The library keeps wall-clock time, without a zone: a booking at 09:00 stays at 09:00 when the
// clocks change. In code such a time is a QDateTime marked as UTC, whose arithmetic knows no
// daylight saving. Make one only through the functions below.

/// The wall-clock time of a date and a time of day.
QDateTime wallClock(QDate date, QTime time = QTime(0, 0));

/// The present wall-clock time, in whole seconds. Nothing else asks the system for the time.
QDateTime libraryNow();
QDate libraryToday();

/// Stops the clock at the given time, for tests. An invalid time lets it run again.
void setLibraryNow(const QDateTime& now);

/// The server's date-time text, "YYYY-MM-DD hh:mm:ss", which sorts as text. Empty for an invalid time.
QString toServerText(const QDateTime& time);

/// Reads server date-time text. The seconds or the whole time of day may be missing, and month, day
/// and hour may lack their leading zero. Anything else gives an invalid time.
QDateTime fromServerText(QStringView text);
