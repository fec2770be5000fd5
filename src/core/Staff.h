#pragma once

#include "protocol/Transport.h"

#include <QList>
#include <QString>

class Grid;

/// A patron whom bookings can name for set-up or clean-up.
struct StaffRec {
    int id = 0;
    QString name;
    bool active = false;
    int bookingCount = 0;
};

inline QList<StaffRec> gStaff;

/// Fetches `gStaff`, in a wait state of its own.
void LoadStaffList();
/// What `LoadStaffList` reads, which may be asked ahead.
Transaction staffListRead();

/// Gives the staff grid its columns and a row for each of `gStaff`, with nothing selected.
void fillStaffGrid(Grid& grid);

/// Adds a "PID" to the request for each selected row of the staff grid.
void WriteSelectedStaffTags(const Grid& grid);

enum class StaffChange { Delete, Deactivate };

/// Asks before a change to selected staff who have bookings. True when the change may go on.
bool ConfirmStaffChange(const Grid& grid, StaffChange change);
