#include "bookingwindows/SlotRange.h"

#include <algorithm>

SlotRange SlotRange::spinStart(int direction, int slotCount, bool isOneDay) const {
    const int moved = std::clamp(start + direction, 0, slotCount);
    if (!isOneDay || moved < end)
        return {moved, end};
    const int pushedEnd = std::min(moved + 1, slotCount);
    return {pushedEnd - 1, pushedEnd};
}

SlotRange SlotRange::spinEnd(int direction, int slotCount, bool isOneDay) const {
    const int moved = std::clamp(end + direction, 0, slotCount);
    if (!isOneDay || moved != start)
        return {start, moved};
    return moved == 0 ? SlotRange{0, 1} : SlotRange{moved - 1, moved};
}

int nearestBoundary(const TimeSlots& timeSlots, QTime time) {
    const int before = timeSlots.boundaryAt(time);
    const bool isNearerNext = timeSlots.time(before).secsTo(time) * 2 > timeSlots.minutes * 60;
    return std::min(before + isNearerNext, timeSlots.count);
}

TimeScale scaleOf(const TimeSlots& timeSlots) {
    return {timeSlots.firstHour, timeSlots.perHour(), timeSlots.count};
}
