#pragma once

/// Once the server says that the charge, discharge or cancellation that `gRequest` has just left without
/// an answer was done after all, every view and window that shows its booking shows it as it now
/// stands, so that none offers what was done already or meets the clerk's own change as another's.
void showBookingWhenSettled();

/// Reads the booking again wherever the desk shows it: the day views, the desk's and the monitor's lists
/// and its booking window.
void showBookingAsItStands(int bookingId);
