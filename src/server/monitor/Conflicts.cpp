// The monitor's round: it gives up what is unclaimed, assigns what falls due and reports what is amiss.

#include "server/availability/Resources.h"
#include "server/booking/Assignment.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/monitor/Outlook.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <thread>

namespace server {
namespace {

/// How long the round holds the write lock at a time, with the COMMIT and whatever follows it before
/// the next turn may begin (a checkpoint of the journal, inside a program).
constexpr qint64 kTurnNs = qint64{30'000'000};
/// How long the lock stays free between two turns.
constexpr std::chrono::milliseconds kBetweenTurns{3};
/// Pages of the journal after which a turn's COMMIT copies them into the file.
constexpr int kCheckpointPages = 200;

/// How the monitor speaks of one type of booking.
struct TypeTerms {
    BookingType type;
    Tag hours;
    Status notCharged;
    Status notCollected; ///< By the staff who clean up.
    Status notBroughtBack;
};

constexpr auto kTypes = std::to_array<TypeTerms>({
    {BookingType::Delivery, "DHRS", Status::DeliveryOverdue, Status::DeliveryPickupOverdue,
     Status::DeliveryDropOffOverdue},
    {BookingType::ScheduledRoom, "RHRS", Status::ScheduledRoomOverdue, Status::ScheduledRoomPickupOverdue,
     Status::ScheduledRoomDeliveryOverdue},
    {BookingType::Pickup, "PHRS", Status::PickupOverdue, Status::PickupDropOffOverdue,
     Status::PickupDropOffOverdue},
});

class Round {
public:
    explicit Round(Call& call) : m_call(call), m_db(call.db), m_pools(call.db) {}

    void run() {
        // A turn's COMMIT may copy the journal into the file, and the other desks wait for that too;
        // in smaller pieces, it stays within the room that the turns leave for it.
        const int autoCheckpoint = m_db.one<int>("PRAGMA wal_autocheckpoint");
        if (autoCheckpoint > kCheckpointPages)
            m_db.runScript("PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointPages));
        const auto restore = qScopeGuard(
            [&] { m_db.runScript("PRAGMA wal_autocheckpoint = " + std::to_string(autoCheckpoint)); });
        Agenda agenda;
        m_db.read([&] { agenda = this->agenda(); });
        QList<int> open;
        inTurns(agenda.due, [&](int id) {
            const auto [status, deskId, start, end] = m_db.one<BookingStatus, int, QDateTime, QDateTime>(
                "SELECT status, desk_location_id, start_time, end_time FROM booking WHERE id = ?", id);
            const DeskPolicy& policy = m_pools.policyOf(deskId);
            if (isCharged(status)) {
                if (toSeconds(end) + policy.overdueWarning < m_now)
                    reportOverdueReturn(id);
            } else if (status != BookingStatus::Open) {
                return; // ended since the agenda was read
            } else if (m_writes && policy.cancelUnclaimed > 0 &&
                       toSeconds(start) + policy.cancelUnclaimed <= m_now) {
                endBooking(m_db, Clerk::of(m_call), StoredBooking::load(m_db, id), BookingStatus::Unclaimed);
            } else {
                open << id;
            }
        });
        // Only now, so that whatever the unclaimed bookings held can be assigned.
        inTurns(open, [&](int id) {
            if (StoredBooking booking = StoredBooking::load(m_db, id); booking.status == BookingStatus::Open)
                prepare(std::move(booking));
        });
        if (!m_writes)
            return;
        inTurns(agenda.notYetDue, [&](int id) {
            if (StoredBooking booking = StoredBooking::load(m_db, id); booking.status == BookingStatus::Open)
                assignGenerics(m_db, booking, AssignFor::Schedule, m_call.now);
        });
    }

private:
    /// Takes the bookings one by one, in write transactions that each end after a short while, so that
    /// the saves of other desks go on between them. A booking that others changed meanwhile is taken as
    /// it is then. A turn ends early enough that its longest step so far and the end of the turn before
    /// it, which the steps cannot see, would still fit.
    void inTurns(const QList<int>& ids, const std::function<void(int)>& step) {
        qint64 longestStepNs = 0;
        qint64 endingNs = 0; ///< the COMMIT of the last turn, and what followed it
        for (qsizetype next = 0; next < ids.size();) {
            QElapsedTimer turn;
            turn.start();
            qint64 workNs = 0;
            const auto work = [&] {
                do {
                    const qint64 before = turn.nsecsElapsed();
                    step(ids[next++]);
                    longestStepNs = std::max(longestStepNs, turn.nsecsElapsed() - before);
                } while (next < ids.size() && turn.nsecsElapsed() + longestStepNs + endingNs < kTurnNs);
                workNs = turn.nsecsElapsed();
            };
            m_writes ? m_db.write(work) : m_db.read(work);
            endingNs = turn.nsecsElapsed() - workNs;
            // The lock is free for a moment, long enough for a desk that waits for it to get it, also
            // one that looks again only now and then.
            if (m_writes && next < ids.size())
                std::this_thread::sleep_for(kBetweenTurns);
        }
    }

    static const TypeTerms& termsOf(BookingType type) {
        return *std::ranges::find(kTypes, type, &TypeTerms::type);
    }

    /// Each in the order in which they are needed, which is the order in which they are served.
    struct Agenda {
        QList<int> due;
        /// Within the pick-up hours only. The pick lists send staff for their material too, so it is
        /// assigned.
        QList<int> notYetDue;
    };

    Agenda agenda() const {
        static const std::string sql =
            std::string(sqlText<"SELECT id, type, held_from, ", kBookingOpen, " FROM booking b WHERE ">) +
            kIsDue + " ORDER BY held_from, id";
        const QList<int> desks = readDesks(m_call);
        std::map<BookingType, Seconds> horizons;
        Seconds farthest = m_now;
        for (const TypeTerms& terms : kTypes)
            farthest = std::max(farthest, horizons[terms.type] = readHorizon(m_call, terms.hours));

        Agenda agenda;
        for (const auto& [id, type, heldFrom, isOpen] :
             m_db.all<int, BookingType, Seconds, bool>(sql, desks, farthest)) {
            if (heldFrom <= horizons.at(type))
                agenda.due << id;
            else if (isOpen && heldFrom <= horizons.at(BookingType::Pickup))
                agenda.notYetDue << id;
        }
        return agenda;
    }

    void reportOverdueReturn(int bookingId) {
        const auto [type, isCollected] = m_db.one<BookingType, bool>(
            "SELECT type, cleanup_staff_id IS NOT NULL OR cleanup_minutes > 0 FROM booking WHERE id = ?",
            bookingId);
        report(bookingId, isCollected ? termsOf(type).notCollected : termsOf(type).notBroughtBack);
    }

    void prepare(StoredBooking booking) {
        if (toSeconds(booking.range.start) < m_now)
            report(booking.id, termsOf(booking.type).notCharged);
        if (booking.held.until <= m_now)
            return;
        if (m_writes)
            assignGenerics(m_db, booking, AssignFor::Schedule, m_call.now);
        for (const BookingLine& line : booking.lines)
            examine(booking.id, line);
    }

    void examine(int bookingId, const BookingLine& line) {
        const LineProblems& problems = problemsOf(line.kind());
        if (line.unitId == 0)
            return report(bookingId, problems.nothingToAssign, lineFields(m_db, line));
        // What stands in the room is out with the room, which has its own report.
        if (!line.inRoom && loanOf(m_db, line.kind(), line.unitId))
            report(bookingId, problems.stillOut, lineFields(m_db, line));

        QSet<int> reported;
        for (const AppliedStatus& status : statusesOf(m_db, line.kind(), line.unitId)) {
            if (!reported.contains(status.typeId))
                report(bookingId, problems.hasStatus, lineFields(m_db, line).add("STY", status.name));
            reported << status.typeId;
        }
    }

    void report(int bookingId, Status problem, const Message& subject = {}) {
        static const std::string sql = "SELECT " + kMonitorFields + " FROM booking_listing b WHERE b.id = ?";
        m_call.reply.addRow("BKERR",
                            Message{{"BKERR", problem}}.append(m_db.one(sql, bookingId)).append(subject));
    }

    Call& m_call;
    Store& m_db;
    Pools m_pools;
    const Seconds m_now = toSeconds(m_call.now);
    /// A library that can only be read still shows what is amiss; nothing is given up or assigned.
    const bool m_writes = m_db.readOnlyReason().isEmpty();
};

} // namespace

void addConflictRoutes(Routes& routes) {
    // What it writes follows from the policy and the clock, not from the operator's choice.
    routes.writeInTurns("GECN", kAnyOperator, [](Call& call) { Round(call).run(); });
}

} // namespace server
