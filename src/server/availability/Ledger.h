#pragma once

#include "server/availability/Span.h"

#include <QHash>
#include <QList>

#include <optional>

namespace server {

/// A booking's claim on one particular room, item, piece or group.
struct Hold {
    int bookingId = 0; ///< 0 for the booking that is asking.
    int unit = 0;      ///< What the claim takes out of a pool. For a member of a group, that is the group.
    int member = 0;    ///< The member that is claimed; 0 for the whole unit.
    Span span;
};

/// A booking's claim on any one unit of a pool.
struct Demand {
    int bookingId = 0;
    QList<int> pool;
    Span span;
};

/// Why a claim cannot be met.
struct Conflict {
    int bookingId = 0; ///< A booking that stands in the way of a hold.
    int poolSize = 0;  ///< Of a demand: the units in its pool,
    int booked = 0;    ///< and the claims on them during its time.
};

/// The claims on one kind of thing, and the arithmetic of whether one more fits. It knows no store.
///
/// Two holds on the same thing must not meet. A demand can only be served by a unit of its pool that
/// no hold touches during its time, and at every moment each demand needs a unit of its own. Pools may
/// overlap, so this is a matching; for one plain pool it says that the peak may not exceed the pool.
/// Where a pool has shrunk under its bookings, only a claim that adds to the shortage is refused.
class Ledger {
public:
    /// Claims are kept `gap` apart.
    explicit Ledger(Seconds gap = 0) : m_gap(gap) {}

    void add(const Hold& hold);
    void add(const Demand& demand);
    /// Takes back the latest claim that was added like this one.
    void withdraw(const Hold& hold);
    void withdraw(const Demand& demand);

    std::optional<Conflict> check(const Hold& hold) const;
    std::optional<Conflict> check(const Demand& demand) const;

    /// Another booking that holds the same thing less than `gap` away.
    std::optional<int> rival(const Hold& hold, Seconds gap) const;

private:
    /// A demand as the matching sees it: the gap is part of its span, and its units are the free ones.
    struct Need {
        QList<int> units;
        Span span;
    };

    Span padded(Span span) const { return {span.from, span.until + m_gap}; }
    Need needOf(const Demand& demand) const;
    QList<Need> needsDuring(Span span) const;
    int claimsOn(const Demand& demand) const;
    static int shortageAt(Seconds instant, const QList<Need>& needs);
    static bool worsens(Span span, const QList<Need>& before, const QList<Need>& after);

    Seconds m_gap;
    QHash<int, QList<Hold>> m_holdsByUnit;
    QList<Demand> m_demands;
};

} // namespace server
