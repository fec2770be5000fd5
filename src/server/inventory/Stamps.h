#pragma once

#include "server/frame/Call.h"

namespace server {

// Who made a record and who changed it last, when and at which desk.

/// Adds a stamped record, replies with its stamps and answers its id.
int insertStamped(Call& call, Sql table, Columns columns);

/// Changes and stamps a record, and replies with its stamps.
void updateStamped(Call& call, Sql table, int id, Columns columns);

/// "CDT", "CNM", "CLN", "UDT", "UNM" and "ULN" of the record; the names are the operators' where known.
Message stampsOf(Store& db, Sql table, int id);

/// Replies with the record's stamps.
void replyStamps(Call& call, Sql table, int id);

} // namespace server
