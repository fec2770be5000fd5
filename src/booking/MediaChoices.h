#pragma once

#include "booking/MediaItem.h"
#include "protocol/Reply.h"

/// Gives an item the library's only media type, or the one that the operator picks. False, after a
/// message, when there is none to give.
bool ChooseMediaType(MediaItem& item);

/// Gives an item the only title of its holdings record, or the one that the operator picks. False for Cancel.
bool chooseTitle(MediaItem& item, const Rows& titles);

/// Asks whether to go on with an item that has alert statuses. Without any, it just goes on.
bool ConfirmItemAlertStatus(const QString& title, const QString& alerts);
