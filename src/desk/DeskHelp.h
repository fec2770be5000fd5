#pragma once

/// The help contexts of the desk.
enum DeskHelp {
    HelpCalendars = 123,
    HelpDayView = 5001,
    HelpCharge = 5002,
    HelpDischarge = 5003,
    HelpQuickDischarge = 5004,
};
