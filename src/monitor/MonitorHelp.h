#pragma once

/// The help contexts of the schedule monitor.
enum MonitorHelp {
    HelpConflicts = 7001,
    HelpDeliveries = 7002,
    HelpMonitorLists = 7003,
    HelpPickUpLists = 7004,
    HelpBookingCalendars = 7005,
};
