#pragma once

#include "booking/BookingControls.h"
#include "booking/BookingState.h"
#include "protocol/Transport.h"

/// What the booking engine needs of a window that edits a booking. The window hands itself to its pages,
/// and they hand it to the engine.
///
/// The engine's procedures wait for the server by themselves and always return with the wait state off.
class BookingForm {
public:
    virtual ~BookingForm() = default;

    virtual PatronControls& patrons() = 0;
    virtual ScheduleControls& schedule() = 0;
    virtual MediaControls& media() = 0;
    virtual RoomControls& rooms() = 0;
    virtual EquipmentControls& equipment() = 0;

    /// True while the booking has not been saved.
    virtual bool IsNewBooking() const = 0;
    /// The operator has changed the booking. The engine reports the media and equipment that it adds,
    /// removes or chooses for the operator, and a generic or found room; it is silent while it fills a
    /// form from a saved booking.
    virtual void markChanged() = 0;
    /// Brings the patron fields to the front, where another page may be covering them.
    virtual void showPatronFields() {}
    /// What the form reads when this room is chosen, which may be asked ahead.
    virtual std::vector<Transaction> roomChoiceReads(int /*roomId*/) { return {}; }

    BookingState state;
};

/// Prepares a form, once, before any data: how times are entered, the columns of both grids, the roots,
/// columns and pictures of both trees, the pick-up locations, and the patron fields' idle buttons.
void SetupBookingForm(BookingForm& form);

/// Switches between the single range and the list of ranges.
void ToggleMultipleBookings(BookingForm& form);

/// Forgets the booking's place, enables the option's controls alone and selects the first of its list.
void ApplyRoomOption(BookingForm& form, RoomOption option);

/// The kind of booking that a room option makes, and the other way round.
BookingType bookingTypeOf(RoomOption option);
RoomOption roomOptionOf(BookingType type);

/// Whether the booking holds no equipment: none in its room, none of its own, no type and no chosen offer.
bool IsBookingEmpty(BookingForm& form);
