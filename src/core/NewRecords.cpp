#include "core/NewRecords.h"

#include "core/Privileges.h"
#include "core/RecordOpener.h"

namespace {

void openNew(RecordKind kind, OpenOptions options = {}) {
    gRecordWindowUsed = true;
    OpenEntityWindow(kind, kNewRecord, std::move(options));
}

void openBookingWindow(bool immediatePickup) {
    if (!CanAddRecord(KindBooking))
        return;
    gRetainedRequesterId = 0;
    openNew(KindBooking, {.immediatePickup = immediatePickup});
}

} // namespace

bool CanAddRecord(RecordKind kind) {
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
    if (CanAddRecord(KindBookingWizard))
        openNew(KindBookingWizard);
}

void OpenNewInventoryRecord(RecordKind kind) {
    if (!CanAddRecord(kind))
        return;
    if (kind != KindMaintenance)
        openNew(kind);
    else if (const auto equipment = AskForMaintenanceEquipment())
        openNew(kind, {.equipment = equipment});
}
