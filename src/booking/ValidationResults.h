#pragma once

#include "protocol/Status.h"

#include <QString>

struct BookingState;

// A handler takes the status of the transaction just sent, leaves the wait state and shows whatever the
// reply asks for: reports, messages, overrides. True means that the booking may go on.

/// "VITMUSG" and "VALIAVL".
bool HandleItemValidationResult(Status status, const BookingState& state);
/// "VIUL".
bool HandleItemLimitResult(Status status);

/// "VEQUSG" and "VALEAVL". Without a type name the overrides name the type that the reply does.
bool HandleEquipmentValidationResult(Status status, const BookingState& state, const QString& typeName = {});
/// "VEUL".
bool HandleEquipmentLimitResult(Status status, const QString& typeName = {});
/// "VES".
bool HandleEquipmentStatusResult(Status status);

/// "VALRMAVL", when its first reason is nearness to another booking.
bool HandleRoomOverrideResult(Status status);
/// "CRMTM", unless it is a calendar conflict.
bool HandleRoomTimeResult(Status status);
/// The calendar conflict of "CDELTM", "CRMTM" or "CPUPTM".
void ShowTimeConflictReport();

/// Before one more is added: true when that would pass the requester's limit and nobody overrides it.
bool CheckItemLimitReached(const BookingState& state);
bool CheckEquipmentLimitReached(const BookingState& state);
