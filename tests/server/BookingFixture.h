#pragma once

#include "support/Printers.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

using server::BookingPlan;

/// The values of those of the tags that the message has, joined by blanks.
inline QString cells(const Message& row, std::initializer_list<Tag> tags) {
    QStringList values;
    for (const Tag tag : tags)
        values += row.texts(tag);
    return values.join(u' ');
}

/// The same for each row of a group.
inline QStringList cells(const Reply& reply, Tag idTag, std::initializer_list<Tag> tags) {
    QStringList rows;
    for (const Message& row : reply.rows(idTag))
        rows.append(cells(row, tags));
    return rows;
}

/// The sample library, with no bookings but those that a test makes.
class BookingFixture : public testing::Test {
protected:
    BookingFixture() { library.clearBookings(); }

    /// Sends the booking, after `fields`.
    Reply send(std::string_view code, const BookingPlan& plan, Message fields = {}) {
        return admin.send(code, fields.append(library.bookingRequest(plan)));
    }

    /// The "DBK" request that takes back every line of a booking.
    Message everyLineOf(int bookingId) {
        Message request{{"BOOKID", bookingId}};
        for (const char* sql : {"SELECT id ILID FROM booking_item WHERE booking_id = ?",
                                "SELECT id ELID FROM booking_equipment WHERE booking_id = ?"}) {
            for (const Message& line : library.db().all(sql, bookingId))
                request.append(line);
        }
        return request;
    }

    /// The fields that make a save an update of the booking as it stands.
    Message current(int bookingId) {
        return library.db().one("SELECT id BOOKID, update_stamp STAMP FROM booking WHERE id = ?", bookingId);
    }

    int bookingCount() { return library.db().one<int>("SELECT count(*) FROM booking"); }

    TestLibrary library;
    TestConnection admin = library.signOn();
};
