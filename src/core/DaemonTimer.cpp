#include "core/DaemonTimer.h"

#include "core/MainWindowServices.h"

#include <QRegularExpression>

#include <chrono>
#include <cmath>

qint64 tickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 MinutesToMs(const QString& minutes) {
    constexpr double kMostMinutes = 1e9;
    constexpr qint64 kMsPerMinute = 60'000;
    static const QRegularExpression leadingNumber(R"(^\s*\+?(\d*\.?\d+))");
    const double value = leadingNumber.match(minutes).captured(1).toDouble();
    return std::llrint(std::min(value, kMostMinutes)) * kMsPerMinute;
}

void SetDaemonTimer(bool on) {
    if (gDaemonIntervalMs == 0)
        return;
    if (on)
        gDaemonDueTick = tickCount() + gDaemonIntervalMs;
    mainWindow().enableDaemonTimer(on);
}

bool isDaemonRefreshDue() {
    return gDaemonIntervalMs > 0 && tickCount() > gDaemonDueTick;
}
