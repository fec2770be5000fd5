#pragma once

#include <QList>

/// In `gBookingDeskLocations`: every desk of the operator.
constexpr int kAllDesks = 0;

/// The desks whose bookings the monitor lists, as chosen in Options for this run of the program.
/// Empty stands for the desk of the log-in.
inline QList<int> gBookingDeskLocations;

/// Those of the chosen desks at which the present operator may work, or else the desk of the log-in.
QList<int> monitoredDesks();
