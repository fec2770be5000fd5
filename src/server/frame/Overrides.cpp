#include "server/frame/Overrides.h"

#include "server/availability/Availability.h"

namespace server {
namespace {

/// A session keeps this many grants, enough for a long day at the desk.
constexpr qsizetype kMostGrants = 500;

bool isAboutItem(const Override& found) {
    const auto* want = std::get_if<Want>(&found.subject);
    return want && kindOf(*want) == ResourceKind::Item;
}

} // namespace

Override aboutThing(Status reason, const Want& want) {
    return {reason, isGeneric(want) ? want : specificWant(kindOf(want), unitOf(want))};
}

Right privilegeFor(const Override& found) {
    switch (found.reason) {
    case Status::PatronOverLimits: return Right::OverridePatron;
    case Status::ItemBookedTooLong:
    case Status::ItemNotAuthorized: return Right::OverrideItem;
    case Status::CannotPickUp:
    case Status::CannotDeliver: return isAboutItem(found) ? Right::OverrideItem : Right::OverrideOther;
    default: return Right::OverrideOther;
    }
}

void Overrides::offer(const Override& found) {
    if (!m_offered.contains(found))
        m_offered.append(found);
}

void Overrides::grant(Rights privilege) {
    for (const Override& found : m_offered) {
        if (!privilege.hasAnyOf(privilegeFor(found) | Right::OverrideOther) || m_granted.contains(found))
            continue;
        if (m_granted.size() == kMostGrants)
            m_granted.removeFirst();
        m_granted.append(found);
    }
}

bool Overrides::allows(const Override& found, Rights own) const {
    return own.hasAnyOf(privilegeFor(found) | Right::OverrideOther) || m_granted.contains(found);
}

} // namespace server
