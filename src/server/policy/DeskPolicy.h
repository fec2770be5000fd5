#pragma once

#include "protocol/BookingCodes.h"
#include "server/availability/Span.h"
#include "server/store/Store.h"

namespace server {

/// The longest that a booking may last.
struct LongestBooking {
    bool isTerm() const { return unit == u"T"; }
    bool isUnlimited() const { return unit == u"U"; }

    int amount = 0;
    QString unit; ///< "M", "H", "D", "T" or "U".
};

/// What the matrix says of a room type and a patron group.
struct RoomTerms {
    int settingsId = 0;
    bool canBook = false;
    LongestBooking longest;
};

/// What the matrix says of an equipment or media type and a patron group.
struct MaterialTerms {
    /// Material that may neither be delivered nor picked up is not meant for the patron at all.
    bool canBook() const { return canDeliver || canPickUp; }

    int settingsId = 0;
    bool canDeliver = false;
    bool canPickUp = false;
    LongestBooking longest;
};

/// The rule of a patron group. Each maximum may be `kNoLimit`.
struct PatronRule {
    std::optional<Seconds> earlyPickup; ///< Without one a booking can be charged at any time.
    int maxBalance = kNoLimit;
    int maxBookings = kNoLimit;
    int maxItems = kNoLimit;
    int maxEquipment = kNoLimit;
    int maxLateReturns = kNoLimit;
    int maxCancelled = kNoLimit;
    int maxUnclaimed = kNoLimit;
};

/// The policy that governs the bookings of one desk: the settings, rules and matrices of its policy
/// group. A desk outside every group has no rules and the fallback entry of each matrix. Patron group 0
/// is an administrative booking. It serves one transaction.
class DeskPolicy {
public:
    DeskPolicy(Store& db, int deskId);

    /// Whether the location belongs to the policy group.
    bool covers(int locationId) const;
    bool isPickupPoint(int locationId) const;

    PatronRule patronRule(int patronGroupId) const;
    /// Whether the rule of the room type allows deliveries, or library-scheduled bookings.
    bool roomTypeServes(int roomTypeId, BookingType use) const;
    /// Whether both the rule and the matrix let the patron group use rooms of the type in this way.
    bool mayUseRoomType(int roomTypeId, int patronGroupId, BookingType use) const;
    HandlingTimes locationTimes(int locationId) const;
    HandlingTimes equipmentTimes(int equipmentTypeId) const;

    RoomTerms roomTerms(int roomTypeId, int patronGroupId) const;
    MaterialTerms equipmentTerms(int equipmentTypeId, int patronGroupId) const;
    MaterialTerms itemTerms(int mediaTypeId, int patronGroupId) const;

    /// Whether the range lasts longer. A term ends with the calendar that holds the start: the one for
    /// the type of booking or, while that is not known, the one that lasts longest.
    bool exceeds(const TimeRange& range, const LongestBooking& longest,
                 std::optional<BookingType> type) const;

    int groupId = 0;
    Seconds warningInterval = 0;
    Seconds blockInterval = 0;
    Seconds chargeWarning = 0;
    Seconds cancelUnclaimed = 0; ///< 0 is never.
    Seconds overdueWarning = 0;

private:
    MaterialTerms materialTerms(Sql kind, Sql typeColumn, int typeId, int patronGroupId) const;

    Store& m_db;
};

/// The `purpose` of the calendars that bookings of a type must keep to.
QString calendarPurpose(BookingType type);

} // namespace server
