#pragma once

#include "protocol/Reply.h"

// The reasons in a refused booking transaction's reply, in words for the operator.

/// Why a booking was not charged, a line to each reason.
QStringList chargeFailureLines(const Reply& reply);

/// Why a booking's times do not fit the library's calendars.
QStringList calendarConflictLines(const Reply& reply);

/// What is not available, as rows of cells: the error, its dates and times, and then the numbers
/// available and booked for a generic request, or the conflicting booking for a specific one.
struct Unavailable {
    QList<QStringList> generic;
    QList<QStringList> specific;
};

Unavailable unavailableMedia(const Reply& reply);
Unavailable unavailableEquipment(const Reply& reply);
