#pragma once

#include "core/Preferences.h"
#include "core/TimeSlots.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/TimeLine.h"
#include "platform/Tree.h"

#include <array>

// The controls of a booking form that the engine reads and writes, page by page. They come without layout
// and without handlers: a page derives from its group, adds its other controls, lays all of them out and
// calls the engine from their events.

/// The requester and the pick-up patron. The page's `onChange` of either field sets that patron's id to 0;
/// the engine therefore writes a name first and the id afterwards.
struct PatronControls : Pane {
    CheckBox& chkAdminBooking = control("chkAdminBooking", "Administrative Booking");
    Button& cmdRequester = control("cmdRequester", "&Requester...");
    TextEdit& txtRequester = control("txtRequester", EditOptions{.button = true});
    Button& cmdRequesterCheck = control("cmdRequesterCheck", "", "dialog-ok-apply");
    TextEdit& txtPatronGroup = control("txtPatronGroup", EditOptions{.readOnly = true});
    TextEdit& txtOnBehalfOf = control("txtOnBehalfOf", EditOptions{.button = true});
    Button& cmdOnBehalfOfCheck = control("cmdOnBehalfOfCheck", "", "dialog-ok-apply");

    /// A barcode is being looked up. Its messages move the focus, which must not start another look-up.
    bool isCheckingBarcode = false;
};

/// The columns of `faDatesTimes`. Dates and times stand there as their edits show them.
enum DatesColumn {
    ColumnNeedDate,
    ColumnFinishDate,
    ColumnNeedTime,
    ColumnFinishTime,
    ColumnStartSlot,
    ColumnEndSlot,
};

/// The dates and times. The engine shows or hides the time edits' spin buttons and their field buttons,
/// which stand for the time picker.
struct ScheduleControls : Pane {
    DateEdit& fpdNeedDate = control("fpdNeedDate");
    TimeEdit& txtNeedTime = control("txtNeedTime");
    DateEdit& fpdFinishDate = control("fpdFinishDate");
    TimeEdit& txtFinishTime = control("txtFinishTime");
    TimeLine& schTimeLine = control("schTimeLine");
    Button& cmdMultipleBookings = control("cmdMultipleBookings", "&Multiple Bookings >>");
    Frame& fraMultiBooking = control("fraMultiBooking", "Multi-Booking");
    Grid& faDatesTimes = control("faDatesTimes");

    // The preferences as they were when the window opened.
    const TimeSlots timeSlots = gTimeSlots;
    const bool useIntervals = gPrefUseIntervals;

    /// The list of ranges is shown. Only ToggleMultipleBookings changes it.
    bool isMultiple = false;
};

/// The columns of `faMedia`.
enum MediaColumn {
    ColumnBibId,
    ColumnMfhdId,
    ColumnItemId,
    ColumnMediaTypeId,
    ColumnItemStatus,
    ColumnTitle,
    ColumnMediaType,
    ColumnItemLocation,
    ColumnCopyNumber,
    ColumnCallNumber,
    ColumnEnumeration,
    ColumnChronology,
    ColumnYear,
};

struct MediaControls : Pane {
    Grid& faMedia = control("faMedia");
    TextEdit& txtItemBarcode = control("txtItemBarcode");
};

/// What the two options with a room have alike.
struct RoomGroup {
    Label& lblRooms;
    ComboBox& cboRooms;
    Button& cmdRoom;
    TextEdit& txtRoom;
    Button& cmdGenericRoom;
    TextEdit& txtGenericRoom;
};

/// The place. The page's `onChange` of a list takes its id (0 without a selection) into `RoomId` or
/// `PickupLocationId`; a room chosen there also drops the generic request and its text.
struct RoomControls : Pane {
    /// Meaningless before an option has been chosen.
    RoomOption option() const { return static_cast<RoomOption>(optRoom.index()); }
    /// Of Deliver or LibraryScheduled.
    const RoomGroup& group(RoomOption option) const { return groups.at(static_cast<size_t>(option)); }

    OptionButton& optDeliver = control("optRoom(0)", "&Deliver");
    OptionButton& optLibSched = control("optRoom(1)", "&Library/Media Center Scheduled Room");
    OptionButton& optPickUp = control("optRoom(2)", "&Pick-Up");
    OptionGroup& optRoom = control("optRoom", optDeliver, optLibSched, optPickUp);

    Label& lblDeliveryRoom = control("lblDeliveryRoom", "Room:");
    ComboBox& cboDeliveryRoom = control("cboDeliveryRoom");
    Label& lblLibSchedRoom = control("lblLibSchedRoom", "Room:");
    ComboBox& cboLibSchedRoom = control("cboLibSchedRoom");
    Label& lblPickupLocation = control("lblPickupLocation", "Pick-Up Location:");
    ComboBox& cboPickupLocation = control("cboPickupLocation");
    Button& cmdNewRoom = control("cmdNewRoom", "&New...");

    const std::array<RoomGroup, 2> groups{makeGroup(0, lblDeliveryRoom, cboDeliveryRoom, "Room..."),
                                          makeGroup(1, lblLibSchedRoom, cboLibSchedRoom, "&Room...")};

private:
    RoomGroup makeGroup(int index, Label& label, ComboBox& list, const QString& roomCaption);
};

/// The equipment. What the nodes of the two trees mean is told in EquipmentTrees.h.
struct EquipmentControls : Pane {
    Tree& tvwOtherEquipment = control("tvwOtherEquipment");
    Tree& tvwEquipment = control("tvwEquipment");
    TextEdit& txtEquipBarcode = control("txtEquipBarcode");
    NumberEdit& txtSetupTime = control("txtSetupTime", NumberOptions{.max = 9999, .spin = true});
    NumberEdit& txtCleanupTime = control("txtCleanupTime", NumberOptions{.max = 9999, .spin = true});
};
