#pragma once

#include "core/RecordKind.h"
#include "core/ViewNumber.h"

#include <QString>

class Grid;

// Summary listings: a view's grid as it stands, in landscape. The caller holds the wait state.

/// The day view or a list of the monitor. `subject` ends the title of those that have one: the day view's
/// date as shown, the room of a room schedule, the date range of a pick-up list. Hours come from the
/// preferences.
void PrintScheduleList(ViewNumber view, const Grid& grid, const QString& subject = {});

/// The list of equipment, groups, rooms or maintenance, titled with the type or the month that is listed,
/// which may be empty.
void PrintInventoryList(RecordKind kind, const Grid& grid, const QString& subject);
