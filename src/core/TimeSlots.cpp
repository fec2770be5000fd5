#include "core/TimeSlots.h"

#include "platform/Formats.h"

#include <algorithm>

namespace {

constexpr int kNoon = 12;
constexpr int kMinutesPerHour = 60;

} // namespace

TimeSlots TimeSlots::of(int startHour, int endHour, int interval) {
    TimeSlots day;
    day.firstHour = startHour;
    day.lastHour = endHour == kNoon ? kNoon : endHour + kNoon;
    day.minutes = kIntervalMinutes.at(interval);
    day.count = (day.lastHour - day.firstHour) * day.perHour();
    return day;
}

QTime TimeSlots::time(int boundary) const {
    return QTime(firstHour, 0).addSecs(boundary * minutes * 60);
}

QString TimeSlots::label(int boundary) const {
    return clockTime(time(boundary));
}

QStringList TimeSlots::labels() const {
    QStringList texts;
    for (int boundary = 0; boundary <= count; ++boundary)
        texts << label(boundary);
    return texts;
}

int TimeSlots::boundaryAt(QTime time) const {
    const int sinceStart = (time.hour() - firstHour) * kMinutesPerHour + time.minute();
    return std::clamp(sinceStart / minutes, 0, count);
}

void setTimeSlots(const TimeSlots& timeSlots) {
    gTimeSlots = timeSlots;
    gIntervalCount = timeSlots.count;
    gIntervalsPerHour = timeSlots.perHour();
    gIntervalLabels = timeSlots.labels();
}
