#include "core/DayViewColumns.h"

#include "core/Preferences.h"

#include <cmath>

namespace {

constexpr int kMostTwips = 32767;

QList<DayViewColumn> defaultColumns() {
    const auto shown = [](const char* name, DayColumnId id, int twips) {
        return DayViewColumn{.Name = name, .Id = id, .Position = id, .Width = twips};
    };
    return {
        shown("Start Time", DayStartTime, 900),
        shown("End Date", DayEndDate, 900),
        shown("End Time", DayEndTime, 900),
        shown("Requester", DayRequester, 2200),
        shown("Confirmation #", DayConfirmation, 1300),
        shown("Title", DayTitle, 3000),
        shown("Booking Type", DayBookingType, 1400),
        shown("Delivery Room/Pickup Location", DayPlace, 2800),
        shown("Equipment Count", DayEquipmentCount, 1400),
        shown("Item Count", DayItemCount, 1000),
    };
}

/// Reads "id|visible|position|width". Any other text leaves the column as it is.
void ParseDayViewColumn(DayViewColumn& column, const QString& text) {
    QList<int> parts;
    for (const QString& part : text.split('|')) {
        bool isNumber = false;
        const double value = part.toDouble(&isNumber);
        if (!isNumber || !(std::abs(value) <= kMostTwips))
            return;
        parts << static_cast<int>(std::nearbyint(value));
    }
    if (parts.size() != 4 || parts[0] != column.Id || parts[3] < 0)
        return;
    column.Visible = parts[1] != 0;
    column.Position = parts[2];
    column.Width = parts[3];
}

/// False when the shown columns' positions are not 1 to n.
bool SplitDayViewColumns() {
    gShownColumns.clear();
    gHiddenColumns.clear();
    for (const DayViewColumn& column : gDayViewColumns)
        (column.Visible ? gShownColumns : gHiddenColumns) << column;
    std::ranges::sort(gShownColumns, {}, &DayViewColumn::Position);

    int expected = 0;
    return std::ranges::all_of(gShownColumns,
                               [&](const auto& column) { return column.Position == ++expected; });
}

} // namespace

void loadDayViewColumns() {
    const Settings stored = preferenceSettings();
    gDayViewColumns = defaultColumns();
    for (DayViewColumn& column : gDayViewColumns)
        ParseDayViewColumn(column, stored.text(column.Name));
    if (!SplitDayViewColumns()) {
        gDayViewColumns = defaultColumns();
        SplitDayViewColumns();
    }
}

void storeDayViewColumns(const QList<DayColumnId>& shown) {
    Settings stored = preferenceSettings();
    for (const DayViewColumn& column : gDayViewColumns) {
        const qsizetype position = shown.indexOf(column.Id) + 1;
        stored.setText(
            column.Name,
            QString("%1|%2|%3|%4").arg(column.Id).arg(position > 0).arg(position).arg(column.Width));
    }
}
