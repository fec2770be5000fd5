// What a save costs one desk among many open bookings of what it books, beside the same saves in a library
// without them: a save reads only what can meet its own times, however many bookings lie elsewhere.

#include "Goal.h"
#include "protocol/BookingCodes.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"
#include "server/sample/Sample.h"
#include "server/store/LibraryFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <numeric>
#include <random>

namespace {

constexpr int kOpenBookings = 20'000;
constexpr int kSaves = 1'000;
constexpr double kGoalRatio = 1.3;
/// The bookings fill eight hours of each day; the saves take the evening.
constexpr int kSlotsADay = 8;
constexpr int kSaveHour = 18;
const QDate kToday(2025, 3, 12);
/// The bookings and the saves lie beyond the sample's own bookings, which reach two months ahead.
constexpr int kFirstDay = 100;

/// What a save books, beside its times.
enum class Booked { Room, AnyPiece, Piece, OnlyCopy, AnyCopy };

struct Saved {
    Booked booked;
    const char* what;
};

constexpr Saved kSaved[] = {
    {Booked::Room, "a room"},
    {Booked::AnyPiece, "a generic line of a type"},
    {Booked::Piece, "that type's only piece"},
    {Booked::OnlyCopy, "the only copy of a title"},
    {Booked::AnyCopy, "any copy of that title"},
};

/// The sample library, with open bookings from some months ahead on in the rooms of Media Center, and as many
/// pick-ups of FILMP-01, the only piece of its type, together with The General, the only copy of its
/// title. One desk is signed on there.
class Library {
public:
    explicit Library(int openBookings) : m_transport(m_folder.filePath("library.db"), {}) {
        setLibraryNow(wallClock(kToday, QTime(10, 0)));
        const QString path = m_folder.filePath("library.db");
        server::createSampleLibrary(path, SAMPLE_FOLDER, server::HashCost::CheapForTests);
        {
            const auto db = server::openLibrary(path);
            m_deskId = db->one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
            m_rooms = db->all<int>("SELECT r.id FROM room r JOIN room_type t ON t.id = r.room_type_id "
                                   "WHERE r.location_id = ? AND NOT t.is_storage ORDER BY r.id",
                                   m_deskId);
            std::tie(m_pieceId, m_typeId) =
                db->one<int, int>("SELECT id, equipment_type_id FROM equipment WHERE number = 'FILMP-01'");
            std::tie(m_itemId, m_bibId, m_mediaTypeId) = db->one<int, int, int>(
                "SELECT i.id, h.bib_id, i.media_type_id FROM item i JOIN bib_holding h USING (holding_id) "
                "WHERE i.barcode = '31004'");
            const QString midnight = toServerText(wallClock(kToday, QTime(0, 0)));
            const QString firstDay = toServerText(wallClock(kToday.addDays(kFirstDay), QTime(0, 0)));
            db->write([&] {
                db->run(
                    R"(WITH RECURSIVE n (i) AS (VALUES (0) UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1),
                    rooms AS (SELECT r.id, row_number() OVER (ORDER BY r.id) - 1 AS k, count(*) OVER () AS c
                                FROM room r JOIN room_type t ON t.id = r.room_type_id
                               WHERE r.location_id = ?2 AND NOT t.is_storage),
                    laid AS (SELECT r.id AS room, datetime(?5, (i / (c * ?4)) || ' days',
                                                           (8 + i / c % ?4) || ' hours') AS start
                               FROM n JOIN rooms r ON r.k = n.i % r.c)
                    INSERT INTO booking (type, status, desk_location_id, start_time, end_time, room_id,
                                         created_at, created_by, created_location_id)
                    SELECT 2, 0, ?2, start, datetime(start, '50 minutes'), room, ?3, 'desk', ?2 FROM laid)",
                    openBookings, m_deskId, midnight, kSlotsADay, firstDay);
                const int first = db->one<int>("SELECT ifnull(max(id), 0) + 1 FROM booking");
                db->run(R"(WITH RECURSIVE n (i) AS (VALUES (0) UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1)
                    INSERT INTO booking (type, status, desk_location_id, start_time, end_time, location_id,
                                         created_at, created_by, created_location_id)
                    SELECT 3, 0, ?2, start, datetime(start, '50 minutes'), ?2, ?3, 'desk', ?2
                      FROM (SELECT datetime(?5, (i / ?4) || ' days', (8 + i % ?4) || ' hours') AS start
                              FROM n))",
                        openBookings, m_deskId, midnight, kSlotsADay, firstDay);
                db->run("INSERT INTO booking_equipment (booking_id, equipment_id) SELECT id, ? FROM booking "
                        "WHERE id >= ?",
                        m_pieceId, first);
                db->run("INSERT INTO booking_item (booking_id, bib_id, holding_id, item_id, media_type_id) "
                        "SELECT b.id, ?, i.holding_id, i.id, i.media_type_id FROM booking b, item i "
                        "WHERE b.id >= ? AND i.id = ?",
                        m_bibId, first, m_itemId);
            });
            m_roomDays = 1 + openBookings / static_cast<int>(m_rooms.size() * kSlotsADay);
            m_pickupDays = 1 + openBookings / kSlotsADay;
        }
        if (const auto problem = m_transport.open())
            server::fail(*problem);
        send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
        send("SLL", {{"LOC", m_deskId}});
    }

    /// Saves what is asked for an evening among the bookings, and deletes it again untimed, so that the
    /// library keeps its bookings. Answers how long the save took, in milliseconds.
    double save(Booked booked) {
        const int days = booked == Booked::Room ? m_roomDays : m_pickupDays;
        const QDate day = kToday.addDays(kFirstDay + std::uniform_int_distribution(0, days - 1)(m_random));
        Message booking{{"BTID", booked == Booked::Room ? BookingType::Delivery : BookingType::Pickup},
                        {"LOC", m_deskId},
                        {"ADBK", true},
                        {"STIME", toServerText(wallClock(day, QTime(kSaveHour, 0)))},
                        {"ETIME", toServerText(wallClock(day, QTime(kSaveHour + 1, 0)))}};
        switch (booked) {
        case Booked::Room:
            booking.append({{"RID", m_rooms.at(std::uniform_int_distribution<int>(0, int(m_rooms.size()) -
                                                                                         1)(m_random))}});
            break;
        case Booked::AnyPiece: booking.append({{"ETI", m_typeId}}); break;
        case Booked::Piece: booking.append({{"EID", m_pieceId}}); break;
        case Booked::OnlyCopy: booking.append({{"MTID", m_mediaTypeId}, {"IM", m_itemId}}); break;
        case Booked::AnyCopy: booking.append({{"MTID", m_mediaTypeId}, {"BI", m_bibId}}); break;
        }
        QElapsedTimer clock;
        clock.start();
        const Reply saved = send("NEWBK", booking);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!isSuccess(saved.status))
            server::fail(QStringLiteral("NEWBK answered %1").arg(toNumber(saved.status)));
        const Reply deleted = send("DELBK", saved.rows("BOOKID").first());
        if (!isSuccess(deleted.status))
            server::fail(QStringLiteral("DELBK answered %1").arg(toNumber(deleted.status)));
        return ms;
    }

private:
    Reply send(std::string_view code, const Message& request) { return m_transport.send(code, request); }

    QTemporaryDir m_folder;
    server::EmbeddedTransport m_transport;
    int m_deskId = 0;
    QList<int> m_rooms;
    int m_pieceId = 0;
    int m_typeId = 0;
    int m_itemId = 0;
    int m_bibId = 0;
    int m_mediaTypeId = 0;
    int m_roomDays = 1;
    int m_pickupDays = 1;
    std::mt19937 m_random{7};
};

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double perSecond(const std::vector<double>& times) {
    return 1000 * double(times.size()) / std::accumulate(times.begin(), times.end(), 0.0);
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main() {
    Goals goals;
    Library empty(0);
    Library busy(kOpenBookings);
    for (const auto& [booked, what] : kSaved) {
        // Save by save in turn, so that whatever else the machine does slows both alike.
        std::vector<double> alone, among;
        for (int save = 0; save < kSaves; ++save) {
            alone.push_back(empty.save(booked));
            among.push_back(busy.save(booked));
        }
        std::printf("NEWBK of %s\n", what);
        Goals::note("  without open bookings, median", median(alone));
        Goals::note("    saves a second", perSecond(alone), "");
        Goals::note(
            QStringLiteral("  among %1 open bookings of it, median").arg(kOpenBookings).toUtf8().constData(),
            median(among));
        Goals::note("    saves a second", perSecond(among), "");
        goals.atMost("  how much longer a save takes among them", median(among) / median(alone), kGoalRatio,
                     "times");
    }
    return goals.exitCode();
}
