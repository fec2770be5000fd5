#pragma once

/// The kinds of record that have a window.
enum RecordKind {
    KindEquipment = 0,
    KindGroup = 1,
    KindRoom = 2,
    KindMaintenance = 3,
    KindBooking = 7,
    KindBookingWizard = 8,
};
