#pragma once

#include <QList>
#include <QString>

/// The columns that the operator can choose for the Day View.
enum DayColumnId {
    DayStartTime = 1,
    DayEndDate,
    DayEndTime,
    DayRequester,
    DayConfirmation,
    DayTitle,
    DayBookingType,
    DayPlace,
    DayEquipmentCount,
    DayItemCount,
};

struct DayViewColumn {
    QString Name; ///< The heading, and the name under which the column is stored.
    DayColumnId Id = DayStartTime;
    bool Visible = true;
    int Position = 0; ///< 1 to n among the shown columns.
    int Width = 0;    ///< In twips.
};

inline QList<DayViewColumn> gDayViewColumns; ///< All ten, by id.
inline QList<DayViewColumn> gShownColumns;   ///< In the order in which they show.
inline QList<DayViewColumn> gHiddenColumns;

/// Fills the three lists from the preferences.
void loadDayViewColumns();

/// Stores that these columns show, in this order, and the others do not.
void storeDayViewColumns(const QList<DayColumnId>& shown);
