// The calendars of three terms. Unlike those of the CSV files they follow today's date.

#include "server/sample/Sample.h"

namespace server {
namespace {

constexpr int kTermDays = 121;

constexpr int oClock(int hour) {
    return hour * 60;
}

/// Open Monday to Friday from 8 to 20 and on Saturday from 10 to 16.
int addTerm(Store& db, const char* name, QDate firstDay) {
    const int id = db.insert(
        "calendar", {{"name", name}, {"first_day", firstDay}, {"last_day", firstDay.addDays(kTermDays - 1)}});
    for (int weekday = Qt::Monday; weekday <= Qt::Saturday; ++weekday)
        db.insert("calendar_hours", {{"calendar_id", id},
                                     {"weekday", weekday},
                                     {"opens", oClock(weekday == Qt::Saturday ? 10 : 8)},
                                     {"closes", oClock(weekday == Qt::Saturday ? 16 : 20)}});
    return id;
}

} // namespace

void addSampleTerms(Store& db) {
    const QDate today = libraryToday();
    const QDate firstDay = today.addDays(-kTermDays / 2);
    addTerm(db, "Last Term", firstDay.addDays(-kTermDays));
    const int current = addTerm(db, "Current Term", firstDay);
    addTerm(db, "Next Term", firstDay.addDays(kTermDays));

    // The week after next begins with a holiday and a short day.
    const QDate holiday = today.addDays(14 + Qt::Monday - today.dayOfWeek());
    db.insert("calendar_exception", {{"calendar_id", current}, {"day", holiday}});
    db.insert("calendar_exception", {{"calendar_id", current},
                                     {"day", holiday.addDays(1)},
                                     {"opens", oClock(10)},
                                     {"closes", oClock(14)}});
}

} // namespace server
