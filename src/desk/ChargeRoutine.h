#pragma once

#include "desk/NamedBooking.h"

#include <QString>

/// Charges a booking and tells the operator all that goes with it: who needs its material next, why it was
/// refused, the requester's note, what its generic requests were given, and its charge notes. True when the
/// booking has been charged. It prints nothing, and ends outside the wait state.
bool runChargeRoutine(const NamedBooking& booking, const QString& requesterName, const QString& caller);
