// What a save costs one desk at a location with many open bookings, beside the same saves at a location
// with none: a save reads only what can meet its own times, however many bookings lie elsewhere.

#include "Goal.h"
#include "protocol/BookingCodes.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"
#include "server/sample/Sample.h"
#include "server/store/LibraryFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <random>

namespace {

constexpr int kOpenBookings = 20'000;
constexpr int kSaves = 1'000;
constexpr double kGoalRatio = 1.3;
/// The bookings fill eight hours of each day; the saves take the evening.
constexpr int kSlotsADay = 8;
constexpr int kSaveHour = 18;

/// The sample library, with open bookings in the rooms of Media Center from tomorrow on, and one desk
/// signed on there.
class Location {
public:
    explicit Location(int openBookings) : m_transport(m_folder.filePath("library.db"), {}) {
        setLibraryNow(wallClock(QDate(2025, 3, 12), QTime(10, 0)));
        const QString path = m_folder.filePath("library.db");
        server::createSampleLibrary(path, SAMPLE_FOLDER, server::HashCost::CheapForTests);
        {
            const auto db = server::openLibrary(path);
            m_deskId = db->one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
            m_rooms = db->all<int>("SELECT r.id FROM room r JOIN room_type t ON t.id = r.room_type_id "
                                   "WHERE r.location_id = ? AND NOT t.is_storage ORDER BY r.id",
                                   m_deskId);
            db->write([&] {
                db->run(
                    R"(WITH RECURSIVE n (i) AS (VALUES (0) UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1),
                    rooms AS (SELECT r.id, row_number() OVER (ORDER BY r.id) - 1 AS k, count(*) OVER () AS c
                                FROM room r JOIN room_type t ON t.id = r.room_type_id
                               WHERE r.location_id = ?2 AND NOT t.is_storage),
                    laid AS (SELECT r.id AS room, datetime(?3, (1 + i / (c * ?4)) || ' days',
                                                           (8 + i / c % ?4) || ' hours') AS start
                               FROM n JOIN rooms r ON r.k = n.i % r.c)
                    INSERT INTO booking (type, status, desk_location_id, start_time, end_time, room_id,
                                         created_at, created_by, created_location_id)
                    SELECT 2, 0, ?2, start, datetime(start, '50 minutes'), room, ?3, 'desk', ?2 FROM laid)",
                    openBookings, m_deskId, toServerText(wallClock(QDate(2025, 3, 12), QTime(0, 0))),
                    kSlotsADay);
            });
            m_days = 1 + openBookings / static_cast<int>(m_rooms.size() * kSlotsADay);
        }
        if (const auto problem = m_transport.open())
            server::fail(*problem);
        send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
        send("SLL", {{"LOC", m_deskId}});
    }

    /// Saves one room for an evening among the bookings, and deletes it again untimed, so that the
    /// location keeps its bookings. Answers the saves a second and the median, in milliseconds.
    std::pair<double, double> saves(int count) {
        std::mt19937 random(7);
        std::vector<double> times;
        double total = 0;
        for (int save = 0; save < count; ++save) {
            const QDate day = QDate(2025, 3, 12).addDays(std::uniform_int_distribution(1, m_days)(random));
            const int room =
                m_rooms.at(std::uniform_int_distribution<int>(0, int(m_rooms.size()) - 1)(random));
            const Message booking{{"BTID", BookingType::Delivery},
                                  {"RID", room},
                                  {"LOC", m_deskId},
                                  {"ADBK", true},
                                  {"STIME", toServerText(wallClock(day, QTime(kSaveHour, 0)))},
                                  {"ETIME", toServerText(wallClock(day, QTime(kSaveHour + 1, 0)))}};
            QElapsedTimer clock;
            clock.start();
            const Reply saved = send("NEWBK", booking);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            total += times.back();
            if (!isSuccess(saved.status))
                server::fail(QStringLiteral("NEWBK answered %1").arg(toNumber(saved.status)));
            send("DELBK", saved.rows("BOOKID").first());
        }
        std::ranges::sort(times);
        return {1000 * count / total, times[times.size() / 2]};
    }

private:
    Reply send(std::string_view code, const Message& request) { return m_transport.send(code, request); }

    QTemporaryDir m_folder;
    server::EmbeddedTransport m_transport;
    int m_deskId = 0;
    QList<int> m_rooms;
    int m_days = 1;
};

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main() {
    Goals goals;
    Location empty(0);
    Location busy(kOpenBookings);
    // Turn by turn, so that whatever else the machine does slows both alike.
    std::vector<std::pair<double, double>> alone, among;
    for (int round = 0; round < 5; ++round) {
        alone.push_back(empty.saves(kSaves / 5));
        among.push_back(busy.saves(kSaves / 5));
    }
    const auto median = [](std::vector<std::pair<double, double>> figures, auto part) {
        std::ranges::sort(figures, {}, part);
        return std::invoke(part, figures[figures.size() / 2]);
    };
    const double emptyRate = median(alone, &std::pair<double, double>::first);
    const double busyRate = median(among, &std::pair<double, double>::first);
    Goals::note("NEWBK of a room at a location without open bookings", emptyRate, "a second");
    Goals::note("  its median", median(alone, &std::pair<double, double>::second));
    Goals::note(QStringLiteral("NEWBK of a room among %1 open bookings there")
                    .arg(kOpenBookings)
                    .toUtf8()
                    .constData(),
                busyRate, "a second");
    Goals::note("  its median", median(among, &std::pair<double, double>::second));
    goals.atMost("how much longer a save takes among them", emptyRate / busyRate, kGoalRatio, "times");
    return goals.exitCode();
}
