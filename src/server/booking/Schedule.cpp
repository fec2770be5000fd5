// The bookings of a day, and how many each day of a calendar has.

#include "server/booking/BookingListing.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

QString dayText(QDate day) {
    return day.toString(Qt::ISODate);
}

bool wantsHistory(const Call& call) {
    return call.flagOr("HBK") && call.may(Right::ViewBookingHistory);
}

void listDay(Call& call) {
    call.replyRows("BOOKID",
                   "SELECT " + kBookingListFields +
                       std::string(sqlText<R"(
          FROM booking_listing b
         WHERE b.id IN (SELECT id FROM booking INDEXED BY booking_by_day
                         WHERE end_day >= ?1 AND start_day <= ?1 AND (?2 OR )",
                                           kBookingHolds, R"())
         ORDER BY b.start_time, b.id)">),
                   dayText(call.time("DATE").date()), wantsHistory(call));
}

/// A booking counts on each of its days. Days without one are left out.
void countByDay(Call& call) {
    const QDate first = call.time("FROM").date();
    const QDate last = call.time("TO").date();
    QMap<QDate, int> counts;
    for (const auto& [start, end, bookings] : call.db.all<QString, QString, int>(
             sqlText<R"(SELECT start_day, end_day, count(*) FROM booking INDEXED BY booking_by_day
                 WHERE end_day >= ? AND start_day <= ? AND ()",
                     kBookingHolds, R"( OR (? AND status IN (1, 2)))
                 GROUP BY end_day, start_day)">,
             dayText(first), dayText(last), wantsHistory(call))) {
        const QDate until = std::min(last, QDate::fromString(end, Qt::ISODate));
        for (QDate day = std::max(first, QDate::fromString(start, Qt::ISODate)); day <= until;
             day = day.addDays(1))
            counts[day] += bookings;
    }
    for (const auto& [day, bookings] : counts.asKeyValueRange())
        call.reply.addRow("DATE", {{"DATE", dayText(day)}, {"BCNT", bookings}});
}

} // namespace

void addScheduleRoutes(Routes& routes) {
    routes.read("BOOKDAY", kBookingAccess, listDay);
    routes.read("BOOKCNT", kBookingAccess, countByDay);
}

} // namespace server
