#pragma once

#include "server/availability/Availability.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Call.h"

namespace server {

/// One thing that a stored booking holds or asks for. Its room is a line too, with the booking's id.
struct BookingLine {
    ResourceKind kind() const { return kindOf(asked); }
    bool isGeneric() const { return server::isGeneric(asked); }

    int id = 0;
    Want asked;
    int unitId = 0; ///< The room, item, piece or group; 0 while a generic line is not assigned.
    bool inRoom = false;
    LineState state = LineState::Reserved;
};

/// A booking as the rules need it.
struct StoredBooking {
    /// Fails when there is no such booking.
    static StoredBooking load(Store& db, int id);

    Claimant claimant() const { return {deskId, patronGroupId, id}; }

    int id = 0;
    BookingType type = BookingType::Pickup;
    BookingStatus status = BookingStatus::Open; ///< As stored, so never overdue.
    int deskId = 0;
    int patronId = 0;
    int patronGroupId = 0;
    int updateStamp = 0;
    int roomId = 0;
    TimeRange range;
    Span held;
    QList<BookingLine> lines; ///< The room, the items, the equipment.
};

/// The table that holds the lines of items or of equipment.
Sql lineTable(ResourceKind kind);

/// How the desk names a line: "Metropolis -- DVD", "P-01 -- Projector", a room's number and name.
QString describeLine(Store& db, const BookingLine& line);
/// The fields by which reports name a line: "RNM"; "TITL"; or "ETY" and "ENO".
Message lineFields(Store& db, const BookingLine& line);

/// Who changes a booking, where and when.
struct Clerk {
    static Clerk of(const Call& call) { return {call.session.operatorCode, call.desk(), call.now}; }

    QString operatorCode;
    int deskId = 0;
    QDateTime now;
};

/// Changes columns of a booking and stamps it, which makes the copy in every other window stale.
void changeBooking(Store& db, const Clerk& clerk, int bookingId, Columns columns = {});

/// Gives a booking one of the historical statuses, releases what it had reserved and raises the
/// requester's counters. Nothing of it may be out.
void endBooking(Store& db, const Clerk& clerk, const StoredBooking& booking, BookingStatus status);

/// Makes the equipment that stands in a booking's room, and no other, go with the room.
void takeRoomEquipment(Store& db, int bookingId);

} // namespace server
