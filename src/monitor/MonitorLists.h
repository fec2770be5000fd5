#pragma once

#include "core/GridSorting.h"
#include "core/Preferences.h"
#include "core/ViewNumber.h"
#include "monitor/MonitorHelp.h"
#include "platform/GridColumn.h"
#include "protocol/Message.h"

/// What sets one of the monitor's seven lists apart from the others.
struct MonitorList {
    ViewNumber view;
    int index;             ///< In the names of its buttons.
    int gridIndex = index; ///< The items pane of the library's rooms stands between the grids.
    std::string_view code;
    Tag rowTag = "BOOKID";
    SoundEvent sound;
    MonitorHelp help = HelpMonitorLists;
    /// A column's tag is one of booking/BookingList.h, or one that the list's view knows how to fill.
    GridColumns columns;
    /// The headings of the columns by which a fresh list is sorted.
    QStringList order{"Start Date", "Start Time24"};
    SortStyle sortStyle = SortStyle::Monitor;
    bool countsEachRow = true; ///< In the status bar, while it fills.
};

const MonitorList& monitorListOf(ViewNumber view);

/// A "LOC" for each desk whose bookings the monitor lists.
Message deskFields();

/// The request of "GECN", which looks as far ahead as the preferences say but for the pick-ups.
Message conflictRequest(const QString& pickUpHours);
