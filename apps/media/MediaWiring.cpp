#include "media/MediaWiring.h"

#include "core/Wiring.h"
#include "platform/Form.h"

void WireMedia() {
    gWiring = {};
}
