#include "booking/BookingControls.h"

RoomGroup RoomControls::makeGroup(int index, Label& label, ComboBox& list, const QString& roomCaption) {
    const auto named = [index](const char* name) { return indexedName(name, index); };
    return {label,
            list,
            makeControl<Button>(this, named("cmdRoom"), roomCaption),
            makeControl<TextEdit>(this, named("txtRoom"), EditOptions{.readOnly = true, .button = true}),
            makeControl<Button>(this, named("cmdGenericRoom"), "Generic..."),
            makeControl<TextEdit>(this, named("txtGenericRoom"), EditOptions{.readOnly = true})};
}
