#pragma once

#include "core/RecordKind.h"
#include "protocol/Status.h"

#include <QString>

/// Asks the server whether a piece, group or room may be deleted. Shows nothing.
Status VerifyDelete(RecordKind kind, int id);

/// "Are you sure you want to DELETE this record?"
bool ConfirmDelete();

/// Asks the operator, deletes the piece, group, room or maintenance record and takes it off the main
/// window's list. A refusal is shown. True when the record is gone.
bool DeleteInventoryRecord(RecordKind kind, int id, const QString& caller = {});
