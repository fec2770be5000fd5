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

/// Equipment, groups and rooms each belong to a type.
constexpr bool hasTypes(RecordKind kind) {
    return kind == KindEquipment || kind == KindGroup || kind == KindRoom;
}
