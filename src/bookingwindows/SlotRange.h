#pragma once

#include "core/TimeSlots.h"
#include "platform/TimeLine.h"

/// A start and an end, as boundaries of the day's slots.
struct SlotRange {
    bool operator==(const SlotRange&) const = default;

    /// The range after a spin button has moved its start, or its end, by a slot. In a booking of one day
    /// the other gives way, so that the two never meet.
    SlotRange spinStart(int direction, int slotCount, bool isOneDay) const;
    SlotRange spinEnd(int direction, int slotCount, bool isOneDay) const;

    int start = 0;
    int end = 1;
};

/// The boundary that is closest to the time, kept within the day.
int nearestBoundary(const TimeSlots& timeSlots, QTime time);
TimeScale scaleOf(const TimeSlots& timeSlots);
