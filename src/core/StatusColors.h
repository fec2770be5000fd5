#pragma once

#include "core/Preferences.h"
#include "protocol/BookingCodes.h"

#include <optional>

class Grid;
class QLabel;

/// The colours of a booking status; none for an open booking.
std::optional<ColorSlot> colorSlotOfStatus(BookingStatus status);

/// Colours each row of a booking grid by the status code in its column 1.
void ColorRowsByStatus(Grid& grid);

/// Gives a legend label the colours that it explains.
void colorLegend(QLabel& label, ColorSlot slot);
