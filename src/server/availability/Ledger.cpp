#include "server/availability/Ledger.h"

#include <QSet>

#include <ranges>

namespace server {
namespace {

/// Gives each of a number of pools a unit of its own, moving earlier ones aside where that helps.
class Matching {
public:
    bool serve(const QList<int>& pool) {
        m_tried.clear();
        return place(pool);
    }

private:
    bool place(const QList<int>& pool) {
        for (const int unit : pool) {
            if (!m_served.contains(unit)) {
                m_served.insert(unit, &pool);
                return true;
            }
        }
        for (const int unit : pool) {
            if (m_tried.contains(unit))
                continue;
            m_tried.insert(unit);
            if (place(*m_served.value(unit))) {
                m_served.insert(unit, &pool);
                return true;
            }
        }
        return false;
    }

    QHash<int, const QList<int>*> m_served;
    QSet<int> m_tried;
};

/// Different members of a group can be with different patrons.
bool claimTheSame(const Hold& one, const Hold& other) {
    return one.member == 0 || other.member == 0 || one.member == other.member;
}

} // namespace

void Ledger::add(const Hold& hold) {
    m_holdsByUnit[hold.unit].append(hold);
}

void Ledger::add(const Demand& demand) {
    m_demands.append(demand);
}

// Claims of other bookings may have been read since this one was added, so it is looked for.

void Ledger::withdraw(const Hold& hold) {
    QList<Hold>& holds = m_holdsByUnit[hold.unit];
    const auto found = std::ranges::find_if(holds | std::views::reverse, [&](const Hold& other) {
        return other.bookingId == hold.bookingId && other.member == hold.member &&
               other.span.from == hold.span.from && other.span.until == hold.span.until;
    });
    if (found != (holds | std::views::reverse).end())
        holds.erase(std::prev(found.base()));
}

void Ledger::withdraw(const Demand& demand) {
    const auto found = std::ranges::find_if(m_demands | std::views::reverse, [&](const Demand& other) {
        return other.bookingId == demand.bookingId && other.span.from == demand.span.from &&
               other.span.until == demand.span.until && other.pool == demand.pool;
    });
    if (found != (m_demands | std::views::reverse).end())
        m_demands.erase(std::prev(found.base()));
}

std::optional<int> Ledger::rival(const Hold& hold, Seconds gap) const {
    for (const Hold& other : m_holdsByUnit.value(hold.unit)) {
        if (other.bookingId != hold.bookingId && claimTheSame(hold, other) &&
            hold.span.isWithin(gap, other.span))
            return other.bookingId;
    }
    return std::nullopt;
}

std::optional<Conflict> Ledger::check(const Hold& hold) const {
    if (const auto bookingId = rival(hold, m_gap))
        return Conflict{.bookingId = *bookingId};

    // The demands that could have had this unit lose it for all of their time, not only for the hold's.
    const Span taken = padded(hold.span);
    Span affected = taken;
    std::optional<Conflict> loser;
    for (const Demand& demand : m_demands) {
        const Span span = padded(demand.span);
        if (span.overlaps(taken) && demand.pool.contains(hold.unit)) {
            affected = affected.reaching(span.from).reaching(span.until - 1);
            loser = Conflict{.bookingId = demand.bookingId};
        }
    }
    if (!loser)
        return std::nullopt;

    const QList<Need> before = needsDuring(affected);
    QList<Need> after = before;
    for (Need& need : after) {
        if (need.span.overlaps(taken))
            need.units.removeOne(hold.unit);
    }
    return worsens(affected, before, after) ? loser : std::nullopt;
}

std::optional<Conflict> Ledger::check(const Demand& demand) const {
    const Need need = needOf(demand);
    const QList<Need> before = needsDuring(need.span);
    if (!worsens(need.span, before, before + QList{need}))
        return std::nullopt;
    return Conflict{.poolSize = static_cast<int>(demand.pool.size()), .booked = claimsOn(demand)};
}

Ledger::Need Ledger::needOf(const Demand& demand) const {
    const auto meets = [&](const Hold& hold) { return hold.span.isWithin(m_gap, demand.span); };
    Need need{demand.pool, padded(demand.span)};
    need.units.removeIf([&](int unit) { return std::ranges::any_of(m_holdsByUnit.value(unit), meets); });
    return need;
}

QList<Ledger::Need> Ledger::needsDuring(Span span) const {
    QList<Need> needs;
    for (const Demand& demand : m_demands) {
        if (padded(demand.span).overlaps(span))
            needs.append(needOf(demand));
    }
    return needs;
}

int Ledger::claimsOn(const Demand& demand) const {
    const auto meets = [&](const auto& claim) { return claim.span.isWithin(m_gap, demand.span); };
    const auto inPool = [&](int unit) { return demand.pool.contains(unit); };
    auto claims = std::ranges::count_if(m_demands, [&](const Demand& other) {
        return meets(other) && std::ranges::any_of(other.pool, inPool);
    });
    for (const int unit : demand.pool)
        claims += std::ranges::count_if(m_holdsByUnit.value(unit), meets);
    return static_cast<int>(claims);
}

int Ledger::shortageAt(Seconds instant, const QList<Need>& needs) {
    Matching matching;
    return static_cast<int>(std::ranges::count_if(
        needs, [&](const Need& need) { return need.span.contains(instant) && !matching.serve(need.units); }));
}

bool Ledger::worsens(Span span, const QList<Need>& before, const QList<Need>& after) {
    // The needs at hand change only where one of them begins or ends.
    QSet<Seconds> instants{span.from};
    for (const Need& need : after)
        instants << need.span.from << need.span.until;
    return std::ranges::any_of(instants, [&](Seconds instant) {
        const int shortage = span.contains(instant) ? shortageAt(instant, after) : 0;
        return shortage > 0 && shortage > shortageAt(instant, before);
    });
}

} // namespace server
