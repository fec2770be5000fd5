#pragma once

#include "booking/Pickers.h"
#include "core/TimeSlots.h"
#include "platform/Forms.h"
#include "platform/TimeLine.h"

/// "Schedule Time": picks a booking's start and end as a stretch of the day's slots.
class frmTimeLine : public Dialog {
public:
    frmTimeLine(const TimeSlots& timeSlots, const SlotChoice& present);

    SlotChoice choice() const;

    TimeEdit& txtNeedTime = control("txtNeedTime", EditOptions{.readOnly = true});
    TimeEdit& txtFinishTime = control("txtFinishTime", EditOptions{.readOnly = true});
    TimeLine& schTimeLine = control("schTimeLine");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};

/// What `gPickers.times` does.
std::optional<SlotChoice> pickTimes(const TimeSlots& timeSlots, const SlotChoice& present);
