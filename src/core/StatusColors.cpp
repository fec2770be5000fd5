#include "core/StatusColors.h"

#include "platform/Appearance.h"
#include "platform/Grid.h"

#include <QLabel>

std::optional<ColorSlot> colorSlotOfStatus(BookingStatus status) {
    switch (status) {
    case BookingStatus::Complete: return ColorComplete;
    case BookingStatus::Unclaimed: return ColorUnclaimed;
    case BookingStatus::SystemCanceled:
    case BookingStatus::OperatorCanceled: return ColorCanceled;
    case BookingStatus::Charged: return ColorCharged;
    case BookingStatus::Overdue: return ColorOverdue;
    case BookingStatus::Open: break;
    }
    return {};
}

void ColorRowsByStatus(Grid& grid) {
    constexpr int kStatusColumn = 1;
    for (const int row : grid.rows())
        if (const auto slot = colorSlotOfStatus(static_cast<BookingStatus>(grid.number(row, kStatusColumn))))
            grid.setRowColors(row, backColor(*slot), foreColor(*slot));
}

void colorLegend(QLabel& label, ColorSlot slot) {
    setBackColor(label, backColor(slot));
    setForeColor(label, foreColor(slot));
}
