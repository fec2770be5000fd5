// How long the largest writes that a desk may send hold the write lock on the large library, while every
// other desk waits for it.

#include "Goal.h"
#include "LargeLibrary.h"
#include "protocol/BookingCodes.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"
#include "server/frame/Bounds.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace {

constexpr double kGoalMs = 100;

/// Another desk that writes nothing again and again while it lives, and notes the longest it had to
/// wait for the lock. It asks for the lock without pause, so the figure is what the lock was held.
class OtherDesk {
public:
    explicit OtherDesk(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            server::fail("the other desk cannot open the library");
        sqlite3_busy_handler(
            m_db, [](void*, int) { return 1; }, nullptr);
        m_thread = std::thread([this] {
            using Clock = std::chrono::steady_clock;
            while (!m_done) {
                const auto start = Clock::now();
                sqlite3_exec(m_db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                m_longestMs = std::max(m_longestMs, ms);
            }
        });
    }
    ~OtherDesk() {
        stop();
        sqlite3_close(m_db);
    }
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    /// Ends its work once the wait in hand is over, and answers the longest.
    double stop() {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_longestMs;
    }

private:
    sqlite3* m_db = nullptr;
    std::atomic<bool> m_done = false;
    double m_longestMs = 0;
    std::thread m_thread;
};

class Desk {
public:
    Desk() : m_transport(m_library.path(), {}) {
        if (const auto problem = m_transport.open())
            server::fail(*problem);
        m_deskId = db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
        send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
        send("SLL", {{"LOC", m_deskId}});
    }

    server::Store& db() { return m_library.db(); }

    /// A delivery to a room, with a copy of a title and a piece of a type, on as many days as are asked,
    /// from a free year onwards.
    Message booking(int days, int lines) {
        Message fields{{"BTID", BookingType::Delivery},
                       {"RID", LargeLibrary::kRooms.at(m_round)},
                       {"LOC", m_deskId},
                       {"ADBK", true}};
        const QDateTime first = libraryNow().addYears(3 + m_round++).addSecs(3600);
        for (int day = 0; day < days; ++day) {
            fields.add("STIME", toServerText(first.addDays(day)));
            fields.add("ETIME", toServerText(first.addDays(day).addSecs(3600)));
        }
        for (int line = 0; line < lines; ++line) {
            if (line % 2 == 0) {
                fields.append({{"MTID", db().one<int>("SELECT id FROM media_type WHERE code = 'DVD'")},
                               {"BI", LargeLibrary::kTitles.at(line)},
                               {"MI", 0},
                               {"IM", 0}});
            } else {
                fields.append({{"ETI", LargeLibrary::kEquipmentTypes.at(line)}, {"IFL", false}});
            }
        }
        return fields;
    }

    /// The longest that another desk waits for the lock while this one runs the transaction; and how long
    /// it takes from sending to the answer.
    std::pair<double, double> time(std::string_view code, const Message& request) {
        OtherDesk other(m_library.path());
        Reply reply;
        const double ms = medianMs([&] { reply = send(code, request); }, {}, 1);
        if (!isSuccess(reply.status))
            server::fail(QStringLiteral("%1 answered %2").arg(code.data()).arg(toNumber(reply.status)));
        return {other.stop(), ms};
    }

private:
    Reply send(std::string_view code, const Message& request) { return m_transport.send(code, request); }

    LargeLibrary m_library;
    server::EmbeddedTransport m_transport;
    int m_deskId = 0;
    int m_round = 0;
};

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main() {
    Desk desk;
    Goals goals;
    const auto report = [&](const QString& what, std::pair<double, double> figures) {
        goals.atMost(qPrintable(what + ", the longest wait of another desk"), figures.first, kGoalMs);
        Goals::note(qPrintable("  " + what + " itself"), figures.second);
    };

    const auto save = [&](int days, int lines) {
        const QString what = QStringLiteral("NEWBK of %1 ranges of %2 lines").arg(days).arg(lines);
        report(what, desk.time("NEWBK", desk.booking(days, lines)));
    };
    using server::kMostSavedRecords;
    save(server::kMostRanges, 0);
    save(kMostSavedRecords / 2, 1);
    save(kMostSavedRecords / server::kMostLines, server::kMostLines - 1);
    save(1, server::kMostLines);

    const Message round{{"LOC", desk.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'")},
                        {"DHRS", 24},
                        {"RHRS", 24},
                        {"PHRS", 24}};
    const auto [member, count] =
        desk.db().one<int, int>("SELECT setup_staff_id, count(*) FROM booking WHERE setup_staff_id IS NOT "
                                "NULL GROUP BY 1 ORDER BY 2 DESC");
    report(QStringLiteral("DELOPS of the member of staff with %1 bookings").arg(count),
           desk.time("DELOPS", {{"PID", member}}));

    report("GECN, the first round, a day ahead", desk.time("GECN", round));
    report("GECN, a round after it", desk.time("GECN", round));
    return goals.exitCode();
}
