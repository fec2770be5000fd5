#pragma once

#include "booking/PatronLookup.h"
#include "protocol/Transport.h"

class BookingForm;
struct BookingState;

// Choosing and validating the requester and the pick-up patron of a booking.

/// "Requester...": chooses the requester through the patron search.
void SelectRequester(BookingForm& form);
/// For the load of a new booking window: takes the requester that Save and New has kept, where the
/// preference asks for that, and forgets that patron either way.
void selectRetainedRequester(BookingForm& form);
/// Looks up the barcode in the requester field. It does nothing while there is a requester, while the
/// field is blank or while a look-up is under way, so Enter and lost focus can both simply call it.
void CheckRequesterBarcode(BookingForm& form);

/// "Pick-up Patron...": chooses the pick-up patron through the patron search.
void SelectOnBehalfOf(BookingForm& form);
/// As CheckRequesterBarcode, for the pick-up patron.
void CheckOnBehalfOfBarcode(BookingForm& form);

/// Follows the "Administrative Booking" box.
void ApplyAdminBooking(BookingForm& form);

/// Show a patron as validated and take the ids into the state, without asking the server.
void showRequester(BookingForm& form, const PatronChoice& requester);
void showOnBehalfOf(BookingForm& form, int patronId, const QString& name);

/// Asks the server whether the state's requester, or pick-up patron, may book, and shows the patron's
/// pop-up note. A refused patron's id becomes 0. A requester's privileges are loaded too.
void ValidateRequester(BookingState& state, PatronRole who, const QString& name);

/// Fetches the requester's limits, expiry date and number of bookings.
void LoadRequesterPrivileges(BookingState& state);
/// What that reads, which may be asked ahead.
Transaction privilegesRead(const BookingState& state);

/// True while `BookingCount` is within the requester's maximum, or when the operator goes on regardless.
bool confirmBookingCount(const BookingState& state);
