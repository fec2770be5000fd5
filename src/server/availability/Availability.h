#pragma once

#include "server/availability/Ledger.h"
#include "server/availability/Pools.h"

#include <QSet>

#include <array>

namespace server {

/// On whose behalf availability is asked.
struct Claimant {
    int deskId = 0;        ///< Its policy group gives the intervals and the pools.
    int patronGroupId = 0; ///< 0 for an administrative booking.
    int bookingId = 0;     ///< A stored booking, whose own claims do not count.
    int lineId = 0;        ///< When set, only this line of that booking does not count.
};

/// The one judge of whether a room, an item or equipment can be had. Every validation, picker list,
/// save, charge and monitor check asks it.
///
/// It reads the claims of the open and charged bookings as it needs them and keeps them, so one object
/// answers many questions cheaply, but does not see what is written afterwards. It reads only the claims
/// that can meet the times asked about, so a question costs the same however many bookings lie
/// elsewhere in time.
///
///     Availability availability(db, {.deskId = call.desk(), .bookingId = bookingId});
///     if (!availability.check(EquipmentWant{.equipmentId = id}, range.held())) ... // it is free
class Availability {
public:
    /// Bookings are kept apart by the policy's block interval, unless `gap` says otherwise.
    Availability(Store& db, const Claimant& claimant, std::optional<Seconds> gap = {});

    const DeskPolicy& policy() { return m_pools.policyOf(m_claimant.deskId); }

    /// Says that the questions to come lie within this time, such as the ranges of one save, so that
    /// what can meet any of them is read at once.
    void expect(Span across) { m_expected = across; }

    /// What stands in the way, if anything does.
    std::optional<Conflict> check(const Want& want, Span held);
    /// Whether nothing stands in the way in any of the ranges.
    bool isFree(const Want& want, const QList<TimeRange>& ranges, HandlingTimes handling = {});
    /// Like `check`, and counts the want in when it fits, so that the next one must fit beside it.
    std::optional<Conflict> take(const Want& want, Span held);
    /// Takes back all that `take` counted in, so that the next of several ranges that lie apart is
    /// checked as cheaply as the first.
    void release();

    /// Another booking that holds this particular thing less than `gap` away.
    std::optional<int> rival(const Want& want, Span held, Seconds gap);

    /// The units that can meet a generic want, booked or not, the most suitable first.
    QList<int> pool(const Want& want);

private:
    /// What is read of one family of things: the rooms of a location, the equipment of a type, the
    /// copies of a title. Holds and demands are read for stretches of time.
    struct Family {
        QList<Span> holdsRead;
        QList<Span> demandsRead;
        /// The times of the demands read, which reach further than the times asked about.
        QList<Span> demands;
        /// The times asked about, with how far from them a booking mattered.
        QList<std::pair<Span, Seconds>> answered;
    };

    /// The claims on one kind of thing, and what of them is read. A claim that stretches over two
    /// stretches read is counted once.
    struct Book {
        Ledger ledger;
        QHash<int, Family> families;
        QSet<int> holdsSeen;
        QSet<int> demandsSeen;
    };

    Book& bookOf(ResourceKind kind) { return m_books.at(static_cast<std::size_t>(kind)); }
    /// `margin` is how far from `held` another booking still matters.
    std::variant<Hold, Demand> claimOf(const Want& want, Span held, Seconds margin);
    /// Reads the claims that can compete with the want, and answers what it would hold.
    Hold prepare(const RoomWant& want, Span held, Seconds margin);
    Hold prepare(const EquipmentWant& want, Span held, Seconds margin);
    Hold prepare(const ItemWant& want, Span held, Seconds margin);

    /// Reads of the families whatever the ledger weighs against a claim for `held`.
    void readAround(ResourceKind kind, const QList<int>& families, Span held, Seconds margin);
    void readHolds(ResourceKind kind, int family, Span during);
    void readDemands(ResourceKind kind, int family, Span during);
    void addHold(ResourceKind kind, int key, const Hold& hold);
    void addDemand(ResourceKind kind, int family, int key, const Demand& demand);
    /// The titles whose copies compete with this title's: those that share a copy with it, and so on.
    QList<int> titlesSharingCopies(int bibId);
    bool counts(int bookingId, int lineId) const;

    Store& m_db;
    Claimant m_claimant;
    Seconds m_gap;
    std::optional<Span> m_expected;
    Pools m_pools;
    std::array<Book, 3> m_books;
    QHash<int, QList<int>> m_sharing;
    /// What `take` counted in, in order.
    QList<std::pair<ResourceKind, std::variant<Hold, Demand>>> m_taken;
};

/// The want for one particular thing.
Want specificWant(ResourceKind kind, int id);

} // namespace server
