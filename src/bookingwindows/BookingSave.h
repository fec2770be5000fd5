#pragma once

#include "platform/Boxes.h"
#include "protocol/Transport.h"

class BookingEditor;
enum class OpenContext;

// The server's checks of a booking, and its save. The wizard makes a check as the operator leaves a page,
// the booking window all of them before it saves. A check tells the operator what is wrong, offers the
// overrides, and answers whether the booking may go on.

/// Whether the media are free.
bool checkMedia(BookingEditor& form);
/// Whether the room is free, the material may go to the place, and the library is open.
bool checkPlace(BookingEditor& form);
/// Whether the equipment is free.
bool checkEquipment(BookingEditor& form);
/// Whether media and equipment are within the requester's limits.
bool checkLimits(BookingEditor& form);
/// What each check reads, which may be asked ahead of it.
std::vector<Transaction> mediaChecks(BookingEditor& form);
std::vector<Transaction> placeChecks(BookingEditor& form);
std::vector<Transaction> equipmentChecks(BookingEditor& form);
std::vector<Transaction> limitsChecks(BookingEditor& form);
/// What the four checks read, in their order.
std::vector<Transaction> saveChecks(BookingEditor& form);
/// Yes for a booking with media or equipment; else what the operator answers.
Answer askAboutEmptyBooking(BookingEditor& form);

/// Sends the booking, followed by `more`, as "NEWBK" or "UPDBK". Answers a row with "BOOKID" and "STAMP"
/// for each range; none after a refusal, which it has shown.
Rows sendBooking(BookingEditor& form, std::string_view code, const Message& more = {});

/// What the operator is told when another desk has saved, charged or ended the booking meanwhile.
inline const QString kStaleBookingText =
    QStringLiteral("This booking has been changed by another user.  Close it and open it again.");

/// Set while the windows of bookings that have just been made are opened.
inline bool gOpeningCreatedBookings = false;

void openCreatedBookings(const Rows& created, OpenContext context);
/// Asks first.
void offerCreatedBookings(const Rows& created);
