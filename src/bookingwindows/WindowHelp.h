#pragma once

/// The help contexts of the booking windows.
enum WindowHelp {
    HelpPatronCounters = 114,
    HelpBookingWindow = 2101,
    HelpBookingWizard = 2102,
    HelpBookingTimes = 2103,
    HelpCopyBooking = 2104,
};
