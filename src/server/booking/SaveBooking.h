#pragma once

#include "server/booking/BookingDraft.h"
#include "server/booking/StoredBooking.h"

namespace server {

/// Stores a new booking of the clerk's desk and answers its id. It checks nothing: whoever calls it
/// knows that everything is free.
int insertBooking(Store& db, const Clerk& clerk, const BookingDraft& draft, const TimeRange& range);

} // namespace server
