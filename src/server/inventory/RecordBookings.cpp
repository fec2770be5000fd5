// The bookings in which a room, a piece or a group takes part.

#include "server/booking/BookingListing.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"

namespace server {
namespace {

enum class Period { Current, Past };

/// Current bookings come with the next one first, past ones with the latest first.
void replyBookings(Call& call, Period period, Sql condition, const auto&... parameters) {
    call.replyRows("BOOKID",
                   R"(
        SELECT b.id BOOKID, b.confirmation_number CNUM, b.start_time STIME, b.end_time ETIME,
               b.requester_name PATNM, g.name PGNM, b.type_name BTYP
          FROM booking_listing b
          LEFT JOIN patron_group g ON g.id = b.patron_group_id
         WHERE )" + std::string(condition) +
                       (period == Period::Current
                            ? std::string(sqlText<" AND b.", kBookingHolds, " ORDER BY b.start_time">)
                            : " AND b.status NOT IN (0, 99) ORDER BY b.start_time DESC"),
                   parameters...);
}

template <Period period>
void listRoomBookings(Call& call) {
    replyBookings(call, period, "b.room_id = ?", call.id("RID", "room"));
}

/// A member takes part in its group's current bookings. Whether it did in the past ones is not known.
template <Period period>
void listEquipmentBookings(Call& call) {
    const EquipmentRecord equipment = equipmentOf(call);
    replyBookings(call, period,
                  "b.id IN (SELECT booking_id FROM booking_equipment WHERE equipment_id IN (?, ?))",
                  equipment.id, period == Period::Current ? equipment.groupId : 0);
}

} // namespace

void addRecordBookingRoutes(Routes& routes) {
    routes.read("GETCRB", kBookingAccess, listRoomBookings<Period::Current>);
    routes.read("GETHRB", Right::ViewBookingHistory, listRoomBookings<Period::Past>);
    routes.read("GETCEB", kBookingAccess, listEquipmentBookings<Period::Current>);
    routes.read("GETHEB", Right::ViewBookingHistory, listEquipmentBookings<Period::Past>);
}

} // namespace server
