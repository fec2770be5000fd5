#pragma once

#include "protocol/Transport.h"

class BookingForm;

// Whether the booking's media and equipment may go to its place, with the questions and overrides that
// the server asks for. True means that the booking may go on.

bool ValidatePickupLocation(BookingForm& form);
bool ValidateDeliveryLocation(BookingForm& form);
bool ValidateLibraryScheduledRoom(BookingForm& form);

/// The one of the three that goes with the chosen room option.
bool validateBookingLocation(BookingForm& form);
/// What that one reads, which may be asked ahead.
Transaction bookingLocationCheck(BookingForm& form);
