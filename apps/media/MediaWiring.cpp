#include "media/MediaWiring.h"

#include "booking/frmPatronNotes.h"
#include "core/Wiring.h"
#include "equipment/frmEquipment.h"
#include "equipment/frmGroup.h"
#include "platform/Form.h"
#include "records/frmNumbers.h"
#include "rooms/frmMaintenance.h"
#include "rooms/frmRoom.h"

void WireMedia() {
    gWiring = {};
    gWiring.recordWindows[KindEquipment] = Form::create<frmEquipment>;
    gWiring.recordWindows[KindGroup] = Form::create<frmGroup>;
    gWiring.recordWindows[KindRoom] = Form::create<frmRoom>;
    gWiring.recordWindows[KindMaintenance] = Form::create<frmMaintenance>;
    gWiring.assignedNumbers = Form::create<frmNumbers>;
    gWiring.showPatronNotes = ShowPatronNotesWindow;
}
