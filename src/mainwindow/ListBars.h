#pragma once

#include "mainwindow/ViewTable.h"
#include "platform/ListBar.h"

/// The caption of the list bar's group for a family of views.
QString groupCaption(ViewGroup group);

/// The group of the three commands that start a booking.
inline const QString kBookingsGroup = QStringLiteral("Bookings");

/// Whose commands a list bar offers: nobody has logged in yet, or the operator has.
enum class Offer { Everything, ByRights };

void BuildStandardListBar(ListBar& bar, Offer offer);
void buildDaemonListBar(ListBar& bar);

/// Gives a list bar the colours and the picture of the preferences.
void applyListBarLook(ListBar& bar);
