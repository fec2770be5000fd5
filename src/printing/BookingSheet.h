#pragma once

#include "core/Preferences.h"
#include "printing/RecordSheet.h"
#include "protocol/Message.h"

#include <QStringList>

#include <optional>

class BookingForm;

/// A booking as its window shows it.
struct BookingSheet {
    struct Item {
        QString title;
        QString status;
        QString location;
        QString mediaType;
        QString callNumber;
        QString enumeration;
        QString chronology;
        QString year;
        int copyNumber = 0;
    };

    struct MediaType {
        QString name;
        QStringList chosenEquipmentTypes;
    };

    int bookingId = 0;
    int requesterId = 0;
    bool isAdministrative = false;
    QString requester;
    QString pickupPatron;
    QString patronGroup;

    QString needDate;
    QString finishDate;
    QString needTime;
    QString finishTime;
    QList<QStringList> ranges; ///< Of a multiple booking: the same four texts for each.

    QList<Item> items;

    std::optional<RoomOption> roomOption;
    QString room; ///< The generic request, the room or the pick-up location.

    QStringList pieceCaptions; ///< Above the three cells of the next two lists.
    QList<QStringList> inRoomEquipment;
    QList<QStringList> specificEquipment;
    QList<MediaType> mediaTypes;
    QStringList requestedTypes;

    // The booking engine knows no controls for the rest.
    QString caption;
    QString note;
    QString setupStaff; ///< "(none)" or empty for nobody.
    QString cleanupStaff;
    RecordStamps stamps;
    /// The requester's address and the time of booking, as "PRDTLS" gives them; none where they could
    /// not be had.
    std::optional<Message> requesterDetails;
};

/// What the booking engine's controls show. The window adds caption, note, staff and stamps.
BookingSheet bookingSheetOf(BookingForm& form);

/// Prints the booking as the sheet gives it.
void PrintBookingRecord(const BookingSheet& sheet);
