// Whether a booking may take place where and when it says.

#include "protocol/CalendarDays.h"
#include "server/availability/Resources.h"
#include "server/booking/BookingDraft.h"
#include "server/booking/Findings.h"
#include "server/booking/SaveChecks.h"
#include "server/frame/Routes.h"
#include "server/policy/OpeningHours.h"

namespace server {
namespace {

void validateRoomAvailability(Call& call) {
    const QList<Want> room{RoomWant{.roomId = call.id("RID", "room")}};
    Findings findings(call, ResourceKind::Room);
    for (const TimeRange& range : readRanges(call)) {
        Availability availability(call.db, readClaimant(call));
        const Span held = range.held(readHandling(call));
        findings.checkAvailability(availability, room, range, held);
        findings.checkNearness(availability, room, held);
    }
    findings.conclude();
}

/// Refuses with a row for each type of the booking that may not go there: all of them, when the place
/// itself is not meant for it. Each is overridden for its type.
void validateHandOver(Call& call, const DeskPolicy& policy, bool placeServes, bool MaterialTerms::*allowed,
                      Status refusal, Judging judging) {
    const int patronGroupId = readPatronGroup(call);
    Overrides& overrides = call.session.overrides;
    Rows reasons;
    for (const Want& want : wantsOf(readItems(call)) + wantsOf(readEquipment(call))) {
        const bool isItem = kindOf(want) == ResourceKind::Item;
        const WantedType type = typeOf(call.db, want);
        const MaterialTerms terms =
            isItem ? policy.itemTerms(type.id, patronGroupId) : policy.equipmentTerms(type.id, patronGroupId);
        if (placeServes && terms.*allowed)
            continue;
        const Override found{refusal, isItem ? Want(ItemWant{.mediaTypeId = type.id})
                                             : Want(EquipmentWant{.typeId = type.id})};
        if (judging == Judging::Save && overrides.allows(found, call.session.rights))
            continue;
        if (judging == Judging::Validation)
            overrides.offer(found);
        const Message reason{{"VD1", isItem ? "MTID" : "ETI"}, {"VD2", type.name}};
        if (!reasons.contains(reason))
            reasons.append(reason);
    }
    if (call.replyRows("VD1", reasons) > 0)
        refuse(refusal);
}

void judgePickupLocation(Call& call, Judging judging) {
    const DeskPolicy policy(call.db, call.desk());
    const bool serves = !call.optionalId("LOC") || policy.isPickupPoint(call.id("LOC", "location"));
    validateHandOver(call, policy, serves, &MaterialTerms::canPickUp, Status::CannotPickUp, judging);
}

/// The room of the request. A generic one is not known yet.
std::optional<Resource> namedRoom(const Call& call) {
    const auto roomId = call.optionalId("RID");
    return roomId ? std::optional(describe(call.db, ResourceKind::Room, *roomId)) : std::nullopt;
}

/// The room of the request, or else what "LOC" and "RTI" tell of a generic one. Its type may be 0.
std::optional<Resource> wantedRoom(const Call& call) {
    if (call.optionalId("RID") || !call.optionalId("LOC"))
        return namedRoom(call);
    const int typeId = call.optionalId("RTI") ? call.id("RTI", "room_type") : 0;
    return Resource{
        .typeId = typeId,
        .locationId = call.id("LOC", "location"),
        .typeName = call.db.maybe<QString>("SELECT name FROM room_type WHERE id = ?", typeId).value_or("")};
}

/// A generic room is only ever one that the patron group may use.
bool mayUseNamedRoom(const Call& call, const DeskPolicy& policy, BookingType use) {
    const auto room = namedRoom(call);
    return !room || policy.mayUseRoomType(room->typeId, readPatronGroup(call), use);
}

void judgeDeliveryLocation(Call& call, Judging judging) {
    const DeskPolicy policy(call.db, call.desk());
    const auto room = wantedRoom(call);
    const bool serves =
        (!room || policy.covers(room->locationId)) && mayUseNamedRoom(call, policy, BookingType::Delivery);
    validateHandOver(call, policy, serves, &MaterialTerms::canDeliver, Status::CannotDeliver, judging);
}

void validateScheduledRoom(Call& call) {
    const auto room = namedRoom(call);
    if (!room)
        return;
    Rows questions;
    for (const AppliedStatus& status : statusesOf(call.db, ResourceKind::Room, call.number("RID"))) {
        questions.append(
            Message{{"VUF", Status::RoomStatus},
                    {"BKSTS", status.blocks ? StatusFinding::NeedsOverride : StatusFinding::Warning},
                    {"SMS", status.name},
                    {"SDT", status.appliedAt},
                    {"SNO", status.note}});
    }
    // The time check holds the booking against the longest one. Only a term is worth a word
    // beforehand, because the operator cannot see where it ends.
    const DeskPolicy policy(call.db, call.desk());
    if (policy.roomTerms(room->typeId, readPatronGroup(call)).longest.isTerm())
        questions.append(Message{{"VUF", Status::RoomLongestBooking}, {"BKDUR", "T"}, {"BKMX", 1}});
    if (call.replyRows("VUF", questions) > 0)
        refuse(Status::ScheduledRoomQuestion);
}

void checkCalendars(Call& call, const DeskPolicy& policy, BookingType type) {
    Rows reasons;
    for (const TimeRange& range : readRanges(call)) {
        for (const CalendarConflict& conflict : calendarConflicts(call.db, policy, type, range)) {
            reasons.append(Message{{"VUF", conflict.reason},
                                   {"STIME", conflict.atStart ? toServerText(range.start) : QString()},
                                   {"ETIME", conflict.atStart ? QString() : toServerText(range.end)},
                                   {"DATE", clockDigits(conflict.libraryMinute)}});
        }
    }
    if (call.replyRows("VUF", reasons) > 0)
        refuse(Status::CalendarConflict);
}

void checkTimes(Call& call, BookingType type) {
    checkCalendars(call, DeskPolicy(call.db, call.desk()), type);
}

/// What the policy says of the room of a library-scheduled booking.
void judgeScheduledRoom(Call& call, const DeskPolicy& policy, Judging judging) {
    constexpr BookingType kUse = BookingType::ScheduledRoom;
    const auto room = wantedRoom(call);
    if (!room)
        return;

    const LongestBooking longest = policy.roomTerms(room->typeId, readPatronGroup(call)).longest;
    const auto exceeds = [&](const TimeRange& range) { return policy.exceeds(range, longest, kUse); };
    const RoomWant want = call.optionalId("RID")
                              ? RoomWant{.roomId = call.number("RID")}
                              : RoomWant{.locationId = room->locationId, .typeId = room->typeId};
    Findings findings(call, ResourceKind::Room, judging);
    if (!mayUseNamedRoom(call, policy, kUse))
        findings.add(aboutThing(Status::ItemNotAuthorized, want), room->typeName);
    else if (std::ranges::any_of(readRanges(call), exceeds))
        findings.addTooLong(aboutThing(Status::RoomBookedTooLong, want), room->typeName, longest);
    for (const Status reason : {Status::LocationOutsidePolicy, Status::SecurityLocationOutsidePolicy}) {
        if (isPlaceAmiss(call, policy, room->locationId, reason))
            findings.add(aboutThing(reason, want), room->typeName);
    }
    findings.conclude(room->typeName);
}

void checkRoomTimes(Call& call) {
    const DeskPolicy policy(call.db, call.desk());
    checkCalendars(call, policy, BookingType::ScheduledRoom);
    judgeScheduledRoom(call, policy, Judging::Validation);
}

} // namespace

void requirePlace(Call& call, BookingType type) {
    switch (type) {
    case BookingType::Pickup: return judgePickupLocation(call, Judging::Save);
    case BookingType::Delivery: return judgeDeliveryLocation(call, Judging::Save);
    case BookingType::ScheduledRoom:
        return judgeScheduledRoom(call, DeskPolicy(call.db, call.desk()), Judging::Save);
    }
}

void addPlaceCheckRoutes(Routes& routes) {
    routes.read("VALRMAVL", validateRoomAvailability);
    routes.read("VALPLO", [](Call& call) { judgePickupLocation(call, Judging::Validation); });
    routes.read("VALDLO", [](Call& call) { judgeDeliveryLocation(call, Judging::Validation); });
    routes.read("VALLSL", validateScheduledRoom);
    routes.read("CDELTM", [](Call& call) { checkTimes(call, BookingType::Delivery); });
    routes.read("CPUPTM", [](Call& call) { checkTimes(call, BookingType::Pickup); });
    routes.read("CRMTM", checkRoomTimes);
}

} // namespace server
