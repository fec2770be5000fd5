#pragma once

#include <QList>
#include <QString>

/// A place of the library, such as a booking desk.
struct Location {
    int id = 0;
    QString name;
    QString owningLibrary; ///< Known for the operator's own locations only.
};

inline QString gOperatorId;
inline int gLocationCode = 0; ///< The desk chosen at log-in.
inline QString gLocationName;
inline QList<Location> gOperatorLocations; ///< The desks at which the operator may log in.
inline QList<Location> gAllLocations;

/// Signs an operator on at a desk, loads what belongs to the log-in and opens the start view.
/// The program ends when the operator cancels or has no desk.
void Login();

/// What follows the log-in dialog and the choice of a desk: privileges, locations, staff and categories.
void enterLocation(const Location& desk);

/// Loads `gOperatorId` and `gOperatorLocations` for the operator who has just signed on.
void loadOperatorLocations();
