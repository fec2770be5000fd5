#include "booking/BookingForm.h"

#include "booking/EquipmentTrees.h"
#include "core/GridLook.h"
#include "core/Login.h"

namespace {

/// More slots than these are too narrow to pick with the mouse.
constexpr int kMostSlotsOnTimeLine = 96;

enum class TimeEntry { Typed, Spin, SpinAndPicker, TimeLine };

void applyTimeEntry(ScheduleControls& schedule, TimeEntry entry) {
    for (TimeEdit* edit : {&schedule.txtNeedTime, &schedule.txtFinishTime}) {
        edit->setReadOnly(entry != TimeEntry::Typed);
        edit->showSpinButtons(entry == TimeEntry::Spin || entry == TimeEntry::SpinAndPicker);
        edit->showButton(entry == TimeEntry::SpinAndPicker);
    }
    schedule.schTimeLine.setVisible(entry == TimeEntry::TimeLine);
}

TimeEntry timeEntryAtLoad(const ScheduleControls& schedule) {
    if (!schedule.useIntervals)
        return TimeEntry::Typed;
    if (schedule.timeSlots.count > kMostSlotsOnTimeLine)
        return TimeEntry::Spin;
    return gPrefScheduleBar ? TimeEntry::TimeLine : TimeEntry::SpinAndPicker;
}

void setupSchedule(ScheduleControls& schedule) {
    applyTimeEntry(schedule, timeEntryAtLoad(schedule));
    schedule.fraMultiBooking.setVisible(schedule.isMultiple);
    schedule.faDatesTimes.setColumns({{"Date Needed", 1600},
                                      {"Date Finished", 1600},
                                      {"Time Needed", 1600},
                                      {"Time Finished", 1600},
                                      {"Time Needed Index", kHiddenColumn},
                                      {"Time Finished Index", kHiddenColumn}});
}

void setupMediaGrid(Grid& grid, bool isNew) {
    grid.setColumns({{"Bib ID", kHiddenColumn},
                     {"MFHD ID", kHiddenColumn},
                     {"Item ID", kHiddenColumn},
                     {"Media Type ID", kHiddenColumn},
                     {"Status", isNew ? kHiddenColumn : 1400},
                     {"Title", 3000},
                     {"Media Type", 1500},
                     {"Location", 1700},
                     {"Copy Number"},
                     {"Call Number", 1700},
                     {"Enumeration"},
                     {"Chronology"},
                     {"Year"}});
    AutoSizeGrid(grid);
}

void selectFirst(ComboBox& list) {
    // The list may hold its first entry already, and the state must learn of it all the same.
    if (list.index() == 0)
        list.onChange.raise();
    else
        list.setIndex(0);
}

} // namespace

void SetupBookingForm(BookingForm& form) {
    setupSchedule(form.schedule());
    setupMediaGrid(form.media().faMedia, form.IsNewBooking());
    setupEquipmentTrees(form.equipment());
    for (const Location& location : gOperatorLocations)
        form.rooms().cboPickupLocation.add(location.name, location.id);

    PatronControls& patrons = form.patrons();
    enableAll(false, patrons.cmdRequesterCheck, patrons.cmdOnBehalfOfCheck);
    patrons.txtRequester.enableButton(false);
    patrons.txtOnBehalfOf.enableButton(false);
}

void ToggleMultipleBookings(BookingForm& form) {
    ScheduleControls& schedule = form.schedule();
    schedule.isMultiple = !schedule.isMultiple;
    schedule.fraMultiBooking.setVisible(schedule.isMultiple);
    schedule.cmdMultipleBookings.setText(schedule.isMultiple ? "<< &Single Booking"
                                                             : "&Multiple Bookings >>");
    if (schedule.useIntervals)
        applyTimeEntry(schedule, !schedule.isMultiple && gPrefScheduleBar ? TimeEntry::TimeLine
                                                                          : TimeEntry::SpinAndPicker);
}

void ApplyRoomOption(BookingForm& form, RoomOption option) {
    form.state.RoomId = 0;
    form.state.PickupLocationId = 0;
    form.state.setGenericRoom({});

    RoomControls& rooms = form.rooms();
    const bool isPickUp = option == RoomOption::PickUp;
    rooms.cmdNewRoom.setEnabled(option == RoomOption::Deliver);
    enableAll(isPickUp, rooms.lblPickupLocation, rooms.cboPickupLocation);
    for (const RoomOption each : {RoomOption::Deliver, RoomOption::LibraryScheduled}) {
        const RoomGroup& group = rooms.group(each);
        enableAll(each == option, group.lblRooms, group.cboRooms, group.cmdRoom, group.txtRoom,
                  group.cmdGenericRoom, group.txtGenericRoom);
        group.txtGenericRoom.clear();
        group.txtRoom.clear();
        if (each != option)
            group.cboRooms.setIndex(ItemList::kNone);
    }
    if (!isPickUp)
        rooms.cboPickupLocation.setIndex(ItemList::kNone);
    selectFirst(isPickUp ? rooms.cboPickupLocation : rooms.group(option).cboRooms);
}

BookingType bookingTypeOf(RoomOption option) {
    return option == RoomOption::Deliver            ? BookingType::Delivery
           : option == RoomOption::LibraryScheduled ? BookingType::ScheduledRoom
                                                    : BookingType::Pickup;
}

RoomOption roomOptionOf(BookingType type) {
    return type == BookingType::Delivery        ? RoomOption::Deliver
           : type == BookingType::ScheduledRoom ? RoomOption::LibraryScheduled
                                                : RoomOption::PickUp;
}

bool IsBookingEmpty(BookingForm& form) {
    return form.state.EquipmentCount == 0 &&
           form.equipment().tvwOtherEquipment.node(kInRoomRoot)->childCount() == 0;
}
