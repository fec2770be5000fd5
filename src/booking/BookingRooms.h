#pragma once

#include "core/Preferences.h"
#include "protocol/Transport.h"

class BookingForm;
struct GenericRoom;

// The room of a booking. A `group` is Deliver or LibraryScheduled.

/// Fills both room lists for a patron group, and selects the first room of the chosen option's list. A
/// generic room stays, and so does a chosen room that the list still offers.
void LoadBookingRooms(BookingForm& form, bool adminBooking, int patronGroupId);
/// What `LoadBookingRooms` reads, which may be asked ahead.
std::vector<Transaction> bookingRoomReads(bool adminBooking, int patronGroupId);
/// Empties both lists. A room chosen from one of them goes with it.
void clearBookingRooms(BookingForm& form);

/// "Find...": picks the room through the search window. The caller then checks its availability.
void FindRoom(BookingForm& form, RoomOption group);

/// "Generic...": asks what kind of room is wanted, which then replaces a specific one. False for Cancel.
bool ChooseGenericRoom(BookingForm& form, RoomOption group);
/// "Capacity:  >=25 *** Location:  Main Library *** Room Type:  (none)".
QString describeGenericRoom(const GenericRoom& room);

/// "Suggest...": asks for the qualities of a room. The booking stays as it is.
void SuggestRooms();

/// "Suggest Times": fetches the set-up and clean-up minutes for the booking's room and equipment.
void SuggestSetupCleanupTimes(BookingForm& form);

/// Whether the booking's room, if it has a specific one, is free in every range.
bool ValidateRoomAvailability(BookingForm& form);
/// What that reads, which may be asked ahead.
std::vector<Transaction> roomAvailabilityChecks(BookingForm& form);
