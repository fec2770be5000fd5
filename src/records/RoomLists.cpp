#include "records/RoomLists.h"

#include "clientlib/ServerRequest.h"
#include "common/FormWait.h"
#include "core/Login.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "platform/Lists.h"

void fillLocationCombo(ComboBox& locationBox) {
    locationBox.clear();
    for (const Location& location : gAllLocations)
        locationBox.add(location.name, location.id);
}

void FillRoomCombo(const ComboBox& locationBox, ComboBox& roomBox, QWidget* owner) {
    roomBox.clear();
    if (!locationBox.hasSelection())
        return;

    owner ? BeginWaitForm(owner) : BeginWaitAll();
    gRequest.SetField("LOC", locationBox.id());
    if (sendOrShowError("GETARLOC")) {
        for (const Message& room : gRequest.Rows("RID")) {
            const QString name = room.text("RNM");
            roomBox.add(room.text("RNO") + (name.isEmpty() ? name : " - " + name), room.number("RID"));
        }
    }
    roomBox.setIndex(0);
    owner ? EndWaitForm(owner) : EndWaitAll();
}
