#pragma once

#include <QString>

/// The server's time digits as hours and minutes: "930" gives "9:30" and "2530" gives "1:30".
/// Empty stays empty.
QString FormatMilitaryTime(const QString& digits);
