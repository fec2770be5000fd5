#pragma once

#include "protocol/BookingCodes.h"
#include "server/availability/Span.h"
#include "server/store/Store.h"

// What the booking rules need to know of a room, a piece or group, or an item. Each look-up fails for
// an id that does not exist.

namespace server {

struct Resource {
    int typeId = 0; ///< Of an item its media type, which may be 0.
    int locationId = 0;
    QString typeName;
    QString name; ///< A room's number and name, a piece's number, an item's title.
    QString barcode;
    bool inStorage = false; ///< A storage room, or equipment that is kept in one.
};

Resource describe(Store& db, ResourceKind kind, int id);

/// A status that someone has applied, beyond being available, charged or not charged.
struct AppliedStatus {
    int typeId = 0;
    QString name;
    bool blocks = false; ///< The thing cannot be used; otherwise the status is a warning.
    QString appliedAt;
    QString note;
    int ownerId = 0; ///< Of a group's statuses, the group or the member that has it.
};

/// The statuses of a thing by priority, the blocking ones first. A group has its members' too.
QList<AppliedStatus> statusesOf(Store& db, ResourceKind kind, int id);
std::optional<AppliedStatus> blockingStatusOf(Store& db, ResourceKind kind, int id);

/// The booking with which a thing is out, and when that booking's hold ends.
struct Loan {
    int bookingId = 0;
    Seconds heldUntil = 0;
};

/// A piece is also out with its group, and a group with any of its members.
std::optional<Loan> loanOf(Store& db, ResourceKind kind, int id);

} // namespace server
