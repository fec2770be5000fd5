#include "records/MoveRule.h"

#include "clientlib/ServerRequest.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "platform/Boxes.h"
#include "protocol/InventoryCodes.h"
#include "records/ShownRecord.h"

bool isUsedInBookings(int equipmentId, int roomId) {
    return gRequest.Send("ADDREQP", {{"EID", equipmentId}, {"RID", roomId}}) == Status::ScheduledInBookings;
}

bool mayMoveBookedEquipment(const QString& status) {
    return status == kStatusNotCharged && gCanRemoveBookedEquipment;
}

bool confirmMovingBookedEquipment() {
    return askOkCancel(
        "Equipment is used in a pending booking. Are you sure you want to move this equipment?");
}

bool releaseFromBookings(int equipmentId, const QString& caller, const QString& refusal) {
    const Status status = gRequest.Send("DLTEBFR", {{"EID", equipmentId}});
    ShownRecord{.kind = KindEquipment, .id = equipmentId}.showWhenStored();
    if (status == Status::BookingsExist)
        messageBox(refusal);
    else if (status != Status::Ok)
        ShowServerError(status, "DLTEBFR", caller);
    return status == Status::Ok;
}
