#pragma once

#include "server/frame/Call.h"

namespace server {

/// Whoever may do anything with bookings may list them.
inline constexpr Rights kBookingAccess = Right::ViewBooking | Right::AddBooking | Right::UpdateBooking |
                                         Right::CancelBooking | Right::ViewBookingHistory |
                                         Right::ChargeBooking | Right::DischargeBooking | Right::RenewBooking;

/// A patron's address, barcodes, notes and counters are for whoever may view patrons, and for whoever may
/// do anything with bookings, which the booking windows make for patrons.
inline constexpr Rights kPatronAccess = kBookingAccess | Right::ViewPatron | Right::SetPatronCounters;

/// The fields by which every list shows a booking, from `booking_listing b`.
inline const std::string kBookingListFields = R"(
    b.id BOOKID, b.shown_status BKRES, b.start_time STIME, b.end_time ETIME, b.requester_name REQ,
    b.confirmation_number CNUM, b.first_title TITL, b.type_name BTYP, b.place_name DPL,
    b.equipment_count ECNT, b.item_count ICNT)";

} // namespace server
