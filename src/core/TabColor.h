#pragma once

#include "core/Preferences.h"
#include "platform/Appearance.h"

/// The colour that marks the tabs of a booking window that hold data. The preference is 0 until one has
/// been chosen.
inline int filledTabColor() {
    return gPrefColorBookingTab != 0 ? gPrefColorBookingTab : SystemColor::Highlight;
}
