#pragma once

#include "core/IdNameBean.h"

#include <functional>
#include <optional>

struct TimeSlots;

/// Two times of day as their edits show them, with the slot boundaries that they stand at.
struct SlotChoice {
    QString needTime;
    QString finishTime;
    int startSlot = 0;
    int endSlot = 1;
};

/// The modal windows of other folders that the engine opens. The program fills this in once. Each answers
/// nothing for Cancel, and so does an empty entry.
struct Pickers {
    /// "Find Patron for Booking": the patron's id and name.
    std::function<std::optional<IdNameBean>()> patron;
    /// "Find Room for Booking": the room's id, and its name, id and number joined by " - ".
    std::function<std::optional<IdNameBean>()> room;
    /// A search window over a modal dialog, only to look something up.
    std::function<void()> browse;
    /// "Schedule Time", opened on the given times.
    std::function<std::optional<SlotChoice>(const TimeSlots&, const SlotChoice&)> times;
};

inline Pickers gPickers;
