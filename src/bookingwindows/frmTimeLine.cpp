#include "bookingwindows/frmTimeLine.h"

#include "bookingwindows/SlotRange.h"
#include "bookingwindows/WindowHelp.h"

frmTimeLine::frmTimeLine(const TimeSlots& timeSlots, const SlotChoice& present)
    : Dialog("frmTimeLine", "Schedule Time") {
    setTitleButtons({});
    Column{
        Row{"Start Time:", txtNeedTime, Space{}, "End Time:", txtFinishTime},
        schTimeLine,
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    setStartSize({860, 0});
    setHelpContext(*this, HelpBookingTimes);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    cmdOK.onClick(this, &Form::accept);

    txtNeedTime.setText(present.needTime);
    txtFinishTime.setText(present.finishTime);
    schTimeLine.setScale(scaleOf(timeSlots));
    schTimeLine.setSelection(present.startSlot, present.endSlot);
    schTimeLine.setFocus();
    schTimeLine.onSelect([this, timeSlots](int start, int end) {
        txtNeedTime.setText(timeSlots.label(start));
        txtFinishTime.setText(timeSlots.label(end));
    });
}

SlotChoice frmTimeLine::choice() const {
    return {txtNeedTime.text(), txtFinishTime.text(), schTimeLine.start(), schTimeLine.end()};
}

std::optional<SlotChoice> pickTimes(const TimeSlots& timeSlots, const SlotChoice& present) {
    frmTimeLine picker(timeSlots, present);
    return picker.showModal() ? std::optional(picker.choice()) : std::nullopt;
}
