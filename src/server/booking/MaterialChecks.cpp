// Whether items and equipment may be booked: each as it is added, and all of them before a save.

#include "server/availability/Resources.h"
#include "server/booking/BookingDraft.h"
#include "server/booking/Findings.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

/// Where the checks of items and of equipment differ.
struct Material {
    ResourceKind kind;
    MaterialTerms (DeskPolicy::*terms)(int, int) const;
    int PatronRule::*maximum;
    Status notAuthorized;
    Status tooLong;
    Status overLimit;
};

constexpr Material kItems{ResourceKind::Item,        &DeskPolicy::itemTerms,    &PatronRule::maxItems,
                          Status::ItemNotAuthorized, Status::ItemBookedTooLong, Status::OverItemLimit};
constexpr Material kEquipment{ResourceKind::Equipment,        &DeskPolicy::equipmentTerms,
                              &PatronRule::maxEquipment,      Status::EquipmentNotAuthorized,
                              Status::EquipmentBookedTooLong, Status::OverEquipmentLimit};

/// One validation of some of a booking's material.
class MaterialCheck {
public:
    MaterialCheck(Call& call, const Material& material, QList<Want> wants,
                  Judging judging = Judging::Validation)
        : findings(call, material.kind, judging), m_call(call), m_material(material),
          m_wants(std::move(wants)), m_claimant(readClaimant(call)), m_ranges(readRanges(call)),
          m_policy(call.db, m_claimant.deskId) {}

    void checkAvailability() {
        for (const TimeRange& range : m_ranges) {
            // Ranges that overlap are the save's to refuse; here each stands alone.
            Availability availability(m_call.db, m_claimant);
            const Span held = range.held(readHandling(m_call));
            findings.checkAvailability(availability, m_wants, range, held);
            findings.checkNearness(availability, m_wants, held);
        }
    }

    void checkTerms() {
        const auto type =
            m_call.optionalId("BTID")
                ? std::optional(m_call.choice("BTID", BookingType::ScheduledRoom, BookingType::Pickup))
                : std::nullopt;
        for (const Want& want : m_wants) {
            const WantedType wanted = typeOf(m_call.db, want);
            const MaterialTerms terms = (m_policy.*m_material.terms)(wanted.id, m_claimant.patronGroupId);
            const auto exceeds = [&](const TimeRange& range) {
                return m_policy.exceeds(range, terms.longest, type);
            };
            if (!terms.canBook())
                findings.add(aboutThing(m_material.notAuthorized, want), wanted.name);
            else if (std::ranges::any_of(m_ranges, exceeds))
                findings.addTooLong(aboutThing(m_material.tooLong, want), wanted.name, terms.longest);
        }
    }

    /// Notes, under `reason`, the particular things whose location is outside the policy group.
    void checkLocations(Status reason) {
        for (const Want& want : m_wants) {
            if (isGeneric(want))
                continue;
            const Resource thing = describe(m_call.db, m_material.kind, unitOf(want));
            if (isPlaceAmiss(m_call, m_policy, thing.locationId, reason))
                findings.add(aboutThing(reason, want), typeOf(m_call.db, want).name);
        }
    }

    void checkCount(qsizetype count) {
        const int maximum = m_policy.patronRule(m_claimant.patronGroupId).*m_material.maximum;
        if (maximum != kNoLimit && count > maximum)
            findings.add({m_material.overLimit, PatronSubject{.patronGroupId = m_claimant.patronGroupId}},
                         QString::number(maximum));
    }

    Findings findings;

private:
    Call& m_call;
    const Material& m_material;
    QList<Want> m_wants;
    Claimant m_claimant;
    QList<TimeRange> m_ranges;
    DeskPolicy m_policy;
};

void validateItemUsage(Call& call) {
    const ItemWant want = readItem(call.db, call);
    MaterialCheck check(call, kItems, {want});
    // Of "any copy of the title" this request names only the media type. The save will tell.
    if (want.bibId != 0)
        check.checkAvailability();
    if (const auto status = blockingStatusOf(call.db, ResourceKind::Item, want.itemId))
        check.findings.add(aboutThing(Status::ItemStatus, want), status->name);
    check.checkTerms();
    check.checkLocations(Status::LocationOutsidePolicy);
    check.findings.conclude(typeOf(call.db, want).name);
}

void validateEquipmentUsage(Call& call) {
    const EquipmentWant want = call.optionalId("EID")
                                   ? EquipmentWant{.equipmentId = call.id("EID", "equipment")}
                                   : EquipmentWant{.typeId = call.id("ETI", "equipment_type")};
    QList entries{EquipmentEntry{.want = want}};
    resolveInRoom(call.db, call.numberOr("RID"), entries);
    MaterialCheck check(call, kEquipment, wantsOf(entries));
    check.checkAvailability();
    check.checkTerms();
    check.checkLocations(Status::LocationOutsidePolicy);
    check.findings.conclude(typeOf(call.db, want).name);
}

/// The statuses of a piece or group, as the desk asks about them: warnings, and those that block and
/// take an override. A save that adds the equipment refuses the second unless the session holds it.
void judgeEquipmentStatus(Call& call, int equipmentId, Judging judging) {
    Rows findings;
    bool blocks = false;
    for (const AppliedStatus& status : statusesOf(call.db, ResourceKind::Equipment, equipmentId)) {
        const QString number = describe(call.db, ResourceKind::Equipment, status.ownerId).name;
        const QString warning =
            QStringLiteral("Equipment %1 has the status \"%2\".").arg(number, status.name);
        findings.append({{"VD1", status.blocks ? StatusFinding::NeedsOverride : StatusFinding::Warning},
                         {"VD2", status.blocks ? number : warning},
                         {"VD3", status.name}});
        blocks = blocks || status.blocks;
    }
    const Override blocked = aboutThing(Status::EquipmentStatus, EquipmentWant{.equipmentId = equipmentId});
    if (judging == Judging::Save) {
        if (!blocks || call.session.overrides.allows(blocked, call.session.rights))
            return;
        call.replyRows("VD1", findings);
        refuse(Status::EquipmentStatus);
    }
    if (blocks)
        call.session.overrides.offer(blocked);
    if (call.replyRows("VD1", findings) > 0)
        call.reply.status = Status::EquipmentStatus;
}

void validateEquipmentStatus(Call& call) {
    judgeEquipmentStatus(call, call.id("EID", "equipment"), Judging::Validation);
}

void validateAvailability(Call& call, const Material& material, const QList<Want>& wants) {
    MaterialCheck check(call, material, wants);
    check.checkAvailability();
    check.findings.conclude();
}

void validateLimits(Call& call, const Material& material, const QList<Want>& wants, qsizetype count,
                    Judging judging = Judging::Validation) {
    MaterialCheck check(call, material, wants, judging);
    check.checkTerms();
    check.checkCount(count);
    check.checkLocations(Status::SecurityLocationOutsidePolicy);
    check.findings.conclude();
}

void validateItemLimits(Call& call) {
    const QList<ItemWant> items = readItems(call);
    validateLimits(call, kItems, wantsOf(items), items.size());
}

void validateEquipmentLimits(Call& call) {
    const QList<EquipmentEntry> entries = readEquipment(call);
    validateLimits(call, kEquipment, wantsOf(entries), entries.size());
}

} // namespace

void requireMaterialLimits(Call& call) {
    const QList<ItemWant> items = readItems(call);
    validateLimits(call, kItems, wantsOf(items), items.size(), Judging::Save);
    const QList<EquipmentEntry> entries = readEquipment(call);
    validateLimits(call, kEquipment, wantsOf(entries), entries.size(), Judging::Save);
}

void requireUsableStatuses(Call& call, const QList<Want>& added) {
    for (const Want& want : added) {
        if (isGeneric(want))
            continue;
        if (kindOf(want) == ResourceKind::Equipment) {
            judgeEquipmentStatus(call, unitOf(want), Judging::Save);
        } else if (kindOf(want) == ResourceKind::Item) {
            Findings findings(call, ResourceKind::Item, Judging::Save);
            if (const auto status = blockingStatusOf(call.db, ResourceKind::Item, unitOf(want)))
                findings.add(aboutThing(Status::ItemStatus, want), status->name);
            findings.conclude();
        }
    }
}

void addMaterialCheckRoutes(Routes& routes) {
    routes.read("VITMUSG", validateItemUsage);
    routes.read("VEQUSG", validateEquipmentUsage);
    routes.read("VES", validateEquipmentStatus);
    routes.read("VALIAVL", [](Call& call) { validateAvailability(call, kItems, wantsOf(readItems(call))); });
    routes.read("VALEAVL",
                [](Call& call) { validateAvailability(call, kEquipment, wantsOf(readEquipment(call))); });
    routes.read("VIUL", validateItemLimits);
    routes.read("VEUL", validateEquipmentLimits);
}

} // namespace server
