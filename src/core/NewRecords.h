#pragma once

#include "core/RecordKind.h"

#include <QString>

// The New commands of the main window and its views. Each does nothing without the right to add.

/// The requester whom Save and New keeps for the next booking; 0 for none.
inline int gRetainedRequesterId = 0;
inline QString gRetainedRequesterName;

bool canAddRecord(RecordKind kind);

void OpenNewBookingWindow();
void OpenBookingWizard();
void OpenNewPickupBooking();

/// New equipment, group, room or maintenance record. The last asks for its equipment first.
void openNewInventoryRecord(RecordKind kind);
