#pragma once

class BookingForm;

// The operator's commands that add media to a booking. Each validates every item with the server, heeds
// the requester's limit, and offers the equipment that goes with the item's media type.

/// The item that `txtItemBarcode` names.
void AddMediaByItemId(BookingForm& form);
void AddMediaByBarcode(BookingForm& form);

/// "Search...": titles, holdings or items found in the catalogue.
void SearchMediaForBooking(BookingForm& form);
