#pragma once

#include "server/store/Store.h"

namespace server {

/// A booking told in the names, numbers and codes of the sample library. Without a room it is a pick-up.
struct BookingPlan {
    QString patron = "Abbott"; ///< A last name; none makes the booking administrative.
    QDateTime start = libraryNow();
    QDateTime end = start.addSecs(2 * 60 * 60);
    QString room;      ///< A room's number,
    QString anyRoomAt; ///< or the code of the location of a generic room,
    QString roomType;  ///< perhaps with the code of its type
    int seats = 0;     ///< and the least capacity.
    bool deliver = false;
    QStringList items;          ///< Barcodes.
    QStringList titles;         ///< Any copy of each, in the media type of its first.
    QStringList equipment;      ///< Numbers of pieces and groups.
    QStringList equipmentTypes; ///< Codes: any one of each.
    QStringList players;        ///< Codes of types that are chosen to play the media.
    int setup = 0;
    int cleanup = 0;
    QString setupStaff;
    QString cleanupStaff;
    QString pickupPatron;
    QString note;
    QString desk = "MEDIA"; ///< Where it is made, and picked up.
};

/// The "NEWBK" request that makes the booking.
Message toRequest(Store& db, const BookingPlan& plan);

} // namespace server
