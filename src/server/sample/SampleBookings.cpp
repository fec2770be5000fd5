// The staff and the bookings of the sample college, around the hour at which it is made.
// data/sample-library/README.md says what they show and what they leave free.

#include "server/booking/Circulation.h"
#include "server/booking/SaveBooking.h"
#include "server/sample/BookingPlan.h"
#include "server/sample/Sample.h"

namespace server {
namespace {

constexpr int kDaysPerWeek = 7;

/// Enters bookings, and takes each through its life at the times at which that would have happened.
class Diary {
public:
    explicit Diary(Store& db) : m_db(db) {}

    /// Some hours from the start of the present one.
    QDateTime hours(int count) const {
        return wallClock(m_now.date(), QTime(m_now.time().hour(), 0)).addSecs(count * kHour);
    }
    QDateTime day(int fromToday, int hour) const {
        return wallClock(m_now.date().addDays(fromToday), QTime(hour, 0));
    }

    /// A booking whose status is to be as it would be by now.
    void add(BookingStatus status, const BookingPlan& plan) {
        Session session;
        const Call call(toRequest(m_db, plan), m_db, session);
        const int deskId = m_db.one<int>("SELECT id FROM location WHERE code = ?", plan.desk);
        const auto at = [&](const QDateTime& time) { return Clerk{"desk", deskId, std::min(time, m_now)}; };

        const int id =
            insertBooking(m_db, at(plan.start.addDays(-5)), readDraft(call), {plan.start, plan.end});
        StoredBooking booking = StoredBooking::load(m_db, id);
        if (isCharged(status) || status == BookingStatus::Complete) {
            if (!chargeBooking(m_db, at(plan.start), booking).isEmpty())
                fail(QStringLiteral("sample booking %1 cannot be charged").arg(id));
        }
        if (status == BookingStatus::Complete)
            dischargeLines(m_db, at(plan.end), booking, booking.lines);
        else if (isHistorical(status))
            endBooking(m_db, at(status == BookingStatus::Unclaimed ? plan.end : plan.start.addDays(-1)),
                       booking, status);
    }

    /// The same booking week after week: complete while it is past, open from then on.
    void addWeekly(int weeks, BookingPlan plan) {
        for (int week = 0; week < weeks; ++week) {
            add(plan.end < m_now ? BookingStatus::Complete : BookingStatus::Open, plan);
            plan.start = plan.start.addDays(kDaysPerWeek);
            plan.end = plan.end.addDays(kDaysPerWeek);
        }
    }

private:
    Store& m_db;
    const QDateTime m_now = libraryNow();
};

// clang-format off

/// None of these falls on today, so none meets today's bookings at whatever hour those lie.
void addCourses(Diary& diary) {
    diary.addWeekly(14, {.patron = "García", .start = diary.day(-55, 10), .end = diary.day(-55, 11), .room = "H205",
                         .deliver = true, .items = {"31044"}, .equipment = {"CDP-03"}, .setup = 15, .cleanup = 15,
                         .setupStaff = "Jansen", .cleanupStaff = "Kowalski", .note = "Spanish 102"});
    diary.addWeekly(14, {.patron = "Haddad", .start = diary.day(-54, 14), .end = diary.day(-54, 16), .room = "E100",
                         .deliver = true, .items = {"31023"}, .equipment = {"DVDP-05"}, .setup = 20, .cleanup = 15,
                         .setupStaff = "Lindqvist", .cleanupStaff = "Lindqvist", .note = "Geology 210"});
    diary.addWeekly(12, {.patron = "Dvořák", .start = diary.day(-48, 13), .end = diary.day(-48, 15), .room = "M103",
                         .titles = {"La Passion de Jeanne d'Arc"}, .note = "Film seminar"});
    diary.addWeekly(5, {.patron = "Young", .start = diary.day(3, 16), .room = "L305", .note = "Study group"});
    diary.addWeekly(6, {.patron = "Xu", .start = diary.day(4, 15), .room = "S115", .desk = "SCI"});
}

void addPast(Diary& diary) {
    using enum BookingStatus;
    diary.add(Complete, {.patron = "Abbott", .start = diary.day(-20, 9), .room = "M110", .items = {"31001"}});
    diary.add(Complete, {.patron = "Abbott", .start = diary.day(-9, 10), .end = diary.day(-7, 10),
                         .items = {"31004"}, .equipment = {"PROJ-01", "LAPTOP-02"}});
    diary.add(Complete, {.patron = "Sato", .start = diary.day(-3, 11), .end = diary.day(-2, 11),
                         .equipment = {"VIDKIT-01"}});
    diary.add(Complete, {.patron = "Chen", .start = diary.day(-1, 9), .room = "H110", .deliver = true,
                         .equipment = {"PRESKIT-01"}, .setup = 15, .cleanup = 15, .setupStaff = "Jansen"});
    diary.add(Unclaimed, {.patron = "Hughes", .start = diary.day(-2, 14), .titles = {"Nosferatu"}});
    diary.add(SystemCanceled, {.patron = "Iyer", .start = diary.day(-1, 13), .room = "E122"});
}

void addToday(Diary& diary) {
    using enum BookingStatus;
    diary.add(Complete, {.patron = "Quinn", .start = diary.hours(-3), .room = "M102", .items = {"31008"}});
    diary.add(Unclaimed, {.patron = "Usman", .start = diary.hours(-2), .equipmentTypes = {"CAM"}});
    diary.add(OperatorCanceled, {.patron = "Grant", .start = diary.hours(0), .room = "M121"});
    diary.add(SystemCanceled, {.patron = "Iyer", .start = diary.hours(0), .room = "E122"});

    diary.add(Overdue, {.patron = "Foster", .start = diary.day(-3, 10), .end = diary.hours(-2),
                        .items = {"31015"}, .equipment = {"CAM-04"}});
    diary.add(Charged, {.patron = "Fairbanks", .start = diary.day(-1, 9), .end = diary.day(2, 17),
                        .items = {"31020", "31021"}, .equipment = {"LAPTOP-09"}, .pickupPatron = "Petrov"});
    diary.add(Charged, {.patron = "Eriksen", .start = diary.hours(-1), .end = diary.hours(2), .room = "H112",
                        .deliver = true, .items = {"31038"}, .equipment = {"SLIDEP-02"}, .setup = 15, .cleanup = 15,
                        .setupStaff = "Kowalski", .cleanupStaff = "Mbeki", .note = "Please bring a spare lamp."});
    diary.add(Charged, {.patron = "Nguyễn", .start = diary.hours(0), .end = diary.hours(3), .room = "M120",
                        .equipment = {"MIC-04"}});

    // These can be charged as they stand.
    diary.add(Open, {.patron = "Rossi", .start = diary.hours(-1), .end = diary.hours(3), .items = {"31041"}});
    diary.add(Open, {.patron = "Müller", .start = diary.hours(1), .end = diary.hours(5),
                     .titles = {"Nanook of the North"}, .equipmentTypes = {"MIC"}, .players = {"DVDP"}});
    diary.add(Open, {.patron = "O'Connor", .start = diary.hours(1), .room = "E120", .deliver = true,
                     .items = {"31027"}, .equipment = {"VCR-02"}, .setup = 20, .cleanup = 15,
                     .setupStaff = "Jansen", .cleanupStaff = "Jansen", .note = "Structures 301"});
    diary.add(Open, {.patron = "Okafor", .start = diary.hours(1), .room = "M130", .items = {"31048"}});
    diary.add(Open, {.patron = "Vargas", .start = diary.hours(2), .anyRoomAt = "MEDIA", .roomType = "VIEW",
                     .seats = 5, .items = {"31014"}});

    // These give the schedule monitor something to report.
    diary.add(Open, {.patron = "Petrov", .start = diary.hours(1), .items = {"31015"}, .equipment = {"CAM-04"}});
    diary.add(Open, {.patron = "Özdemir", .start = diary.hours(1), .titles = {"Sunrise"}});
    diary.add(Open, {.patron = "Haddad", .start = diary.hours(1), .room = "H201", .deliver = true,
                     .equipment = {"PROJ-05"}, .setup = 15, .cleanup = 15, .setupStaff = "Mbeki"});
}

void addFuture(Diary& diary) {
    using enum BookingStatus;
    diary.add(Open, {.patron = "", .start = diary.day(1, 9), .end = diary.day(1, 12), .room = "L210",
                     .note = "Staff training"});
    diary.add(Open, {.patron = "Walker", .start = diary.day(1, 14), .end = diary.day(3, 14), .equipment = {"VIDKIT-02"}});
    diary.add(OperatorCanceled, {.patron = "Baptiste", .start = diary.day(2, 10), .room = "M110"});
    diary.add(Open, {.patron = "Παπαδάκη", .start = diary.day(2, 12), .items = {"31031"}, .equipment = {"CDP-04"},
                     .desk = "MUSIC"});
    diary.add(Open, {.patron = "Iyer", .start = diary.day(5, 10), .anyRoomAt = "HUM", .seats = 25, .deliver = true,
                     .equipmentTypes = {"LAPTOP"}, .setup = 15, .cleanup = 15});
    diary.add(Open, {.patron = "Eriksen", .start = diary.day(12, 18), .end = diary.day(12, 21), .room = "H101",
                     .deliver = true, .items = {"31043"}, .equipment = {"FILMP-01"}, .setup = 30, .cleanup = 25,
                     .setupStaff = "Kowalski", .cleanupStaff = "Kowalski", .note = "Public evening"});
}

// clang-format on

} // namespace

void addSampleBookings(Store& db) {
    db.runScript(R"(INSERT INTO staff (patron_id, is_active)
                    SELECT id, last_name <> 'Novak' FROM patron
                     WHERE last_name IN ('Jansen', 'Kowalski', 'Lindqvist', 'Mbeki', 'Novak'))");
    Diary diary(db);
    addCourses(diary);
    addPast(diary);
    addToday(diary);
    addFuture(diary);

    // Each of these is one over an undergraduate's maximum.
    db.runScript(R"(UPDATE patron SET late_returns = 4 WHERE last_name = 'Foster';
                    UPDATE patron SET cancelled_bookings = 6 WHERE last_name = 'Grant';
                    UPDATE patron SET unclaimed_bookings = 4 WHERE last_name = 'Hughes')");
}

} // namespace server
