#pragma once

#include "server/availability/Span.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Call.h"

// Where, and how far ahead, the schedule monitor looks.

namespace server {

/// The desks in "LOC". Fails for one at which the operator may not work.
QList<int> readDesks(const Call& call);

/// The moment that lies the field's hours from now. They may have a fraction, after a point or a comma.
Seconds readHorizon(const Call& call, Tag tag);

/// A condition on the booking `b`: it is open or charged, was made at one of the desks ?1, and its set-up
/// begins by ?2. However many past bookings there are, it reads none of them.
inline const std::string kIsDue = std::string(sqlText<R"(
    b.id IN (SELECT id FROM booking INDEXED BY booking_active
              WHERE )",
                                                      kBookingHolds, R"( AND held_from <= ?2
                AND desk_location_id IN (SELECT value FROM json_each(?1))))">);

/// The fields by which the monitor's lists show a booking, from `booking_listing b`.
inline const std::string kMonitorFields = R"(
    b.id BOOKID, b.shown_status BKRES, b.start_time STIME, b.end_time ETIME, b.confirmation_number CNUM,
    b.requester_name PATNM, b.pickup_patron_name PPATNM, b.note SCHCOM,
    (SELECT full_name FROM patron_listing WHERE id = b.setup_staff_id) ODE,
    (SELECT full_name FROM patron_listing WHERE id = b.cleanup_staff_id) OPU)";

} // namespace server
