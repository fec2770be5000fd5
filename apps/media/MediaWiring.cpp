#include "media/MediaWiring.h"

#include "booking/frmPatronNotes.h"
#include "core/Wiring.h"
#include "platform/Form.h"

void WireMedia() {
    gWiring.showPatronNotes = ShowPatronNotesWindow;
    gWiring = {};
}
