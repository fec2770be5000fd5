#include "core/NewRecords.h"

#include "core/Privileges.h"
#include "core/RecordOpener.h"

namespace {

void openNew(RecordKind kind, OpenOptions options = {}) {
    gRecordWindowUsed = true;
    OpenEntityWindow(kind, kNewRecord, std::move(options));
}

void openBookingWindow(bool immediatePickup) {
    if (!canAddRecord(KindBooking))
        return;
    gRetainedRequesterId = 0;
    openNew(KindBooking, {.immediatePickup = immediatePickup});
}

} // namespace

bool canAddRecord(RecordKind kind) {
    switch (kind) {
    case KindEquipment:
    case KindGroup: return gCanAddEquipment;
    case KindRoom: return gCanAddRoom;
    case KindMaintenance: return gCanAddMaintenance;
    case KindBooking:
    case KindBookingWizard: return gCanAddBooking;
    }
    return false;
}

void OpenNewBookingWindow() {
    openBookingWindow(false);
}

void OpenNewPickupBooking() {
    openBookingWindow(true);
}

void OpenBookingWizard() {
    if (canAddRecord(KindBookingWizard))
        openNew(KindBookingWizard);
}

void openNewInventoryRecord(RecordKind kind) {
    if (!canAddRecord(kind))
        return;
    if (kind != KindMaintenance)
        openNew(kind);
    else if (const auto equipment = askForMaintenanceEquipment())
        openNew(kind, {.equipment = equipment});
}
