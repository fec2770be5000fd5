#include "booking/ValidationResults.h"

#include "booking/BookingState.h"
#include "booking/SendWaiting.h"
#include "booking/frmOverride.h"
#include "core/frmErrorReport.h"

namespace {

using enum Status;

/// What a reason leads to. One that a table does not name leads to the override window.
enum class Step { Override, Skip, ReportMedia, ReportEquipment, NoMedia, NoEquipment };

using Steps = std::map<Status, Step>;

/// How the reasons of one kind of validation are taken.
struct ReasonRules {
    std::string_view label; ///< The transaction under which another status is shown.
    Status refusal;         ///< The status that comes with reasons.
    Tag subjectTag;         ///< Names what an override is about.
    Steps steps;
};

Steps operator+(Steps steps, const Steps& more) {
    steps.insert(more.begin(), more.end());
    return steps;
}

const Steps kMediaSteps{{ItemUnavailable, Step::ReportMedia},
                        {GenericItemUnavailable, Step::ReportMedia},
                        {NoItemsInPolicy, Step::NoMedia}};
const Steps kEquipmentSteps{{EquipmentUnavailable, Step::ReportEquipment},
                            {GenericEquipmentUnavailable, Step::ReportEquipment},
                            {NoEquipmentInPolicy, Step::NoEquipment}};
/// The limit checks before a save ask about this, so the others need not.
const Steps kSkipSecurityLocation{{SecurityLocationOutsidePolicy, Step::Skip}};

const ReasonRules kItemUsage{"VITMUSG", ItemsRefused, "MTY",
                             kMediaSteps + kSkipSecurityLocation +
                                 Steps{{Status::Unavailable, Step::ReportMedia}}};
const ReasonRules kItemLimits{"VIUL", ItemsRefused, "MTY", kMediaSteps};
const ReasonRules kEquipmentUsage{"VEQUSG", EquipmentRefused, "ETY",
                                  kEquipmentSteps + kSkipSecurityLocation +
                                      Steps{{Status::Unavailable, Step::ReportEquipment}}};
const ReasonRules kEquipmentLimits{"VEUL", EquipmentRefused, "ETY", kEquipmentSteps};
const ReasonRules kRoomAvailability{"VALRMAVL", RoomRefused, "", kMediaSteps + kSkipSecurityLocation};
const ReasonRules kRoomTimes{"CRMTM", RoomRefused, "MTY", {}};

/// True when the booking may go on to the next reason.
bool take(Step step, const Violation& violation) {
    switch (step) {
    case Step::Override: return askOverride(violation);
    case Step::Skip: return true;
    case Step::ReportMedia: frmErrorReport(ReportMediaUnavailable).showModal(); break;
    case Step::ReportEquipment: frmErrorReport(ReportEquipmentUnavailable).showModal(); break;
    case Step::NoMedia: showCritical("No media items available in requester's policy"); break;
    case Step::NoEquipment:
        showCritical("No equipment of the selected type available in requester's policy");
        break;
    }
    return false;
}

/// Whether the reason is nearness to another booking that was accepted when its subject was added.
bool isAccepted(const Message& reason, const ReasonRules& rules, const BookingState& state) {
    const OverrideKey key = rules.refusal == ItemsRefused
                                ? OverrideKey(ResourceKind::Item, reason.number("IM"))
                                : OverrideKey(ResourceKind::Equipment, reason.number("EID"));
    return reason.number("VUF") == toNumber(WithinWarningInterval) && IsOverrideAccepted(state, key);
}

bool handleReasons(Status status, const ReasonRules& rules, const BookingState* state = nullptr,
                   const QString& subject = {}) {
    EndWaitAll();
    if (status != rules.refusal) {
        ShowServerError(status, rules.label, kEngineName);
        return status == Ok;
    }
    const Reply reply = gRequest.reply();
    const QString usualSubject = subject.isEmpty() ? reply.fields.text(rules.subjectTag) : subject;
    return std::ranges::all_of(reply.rows("VUF"), [&](const Message& reason) {
        if (state && isAccepted(reason, rules, *state))
            return true;
        const auto type = static_cast<Status>(reason.number("VUF"));
        const auto step = rules.steps.find(type);
        return take(step == rules.steps.end() ? Step::Override : step->second,
                    {.iOverrideType = type,
                     .iReturnCode = status,
                     .sType = reason.has(rules.subjectTag) ? reason.text(rules.subjectTag) : usualSubject,
                     .sInterval = intervalText(reason)});
    });
}

/// The limit is asked about once, when it is first passed.
bool isLimitUpheld(const BookingState& state, int count, int limit, Status type) {
    return !state.AdminBooking && count == limit &&
           !askOverride({.iOverrideType = type, .sType = QString::number(limit)});
}

} // namespace

bool HandleItemValidationResult(Status status, const BookingState& state) {
    return handleReasons(status, kItemUsage, &state);
}

bool HandleItemLimitResult(Status status) {
    return handleReasons(status, kItemLimits);
}

bool HandleEquipmentValidationResult(Status status, const BookingState& state, const QString& typeName) {
    if (status != NotInStorageRoom)
        return handleReasons(status, kEquipmentUsage, &state, typeName);
    EndWaitAll();
    showCritical("Equipment not in a storage room.  Cannot be booked.");
    return false;
}

bool HandleEquipmentLimitResult(Status status, const QString& typeName) {
    return handleReasons(status, kEquipmentLimits, nullptr, typeName);
}

bool HandleEquipmentStatusResult(Status status) {
    EndWaitAll();
    if (status != Status::EquipmentStatus) {
        ShowServerError(status, "VES", kEngineName);
        return status == Ok;
    }
    bool goOn = true;
    for (const Message& finding : gRequest.Rows("VD1")) {
        const StatusFinding kind{finding.number("VD1")};
        if (kind == StatusFinding::Warning &&
            !askYesNo(finding.text("VD2") + "  Book anyway?", BoxIcon::None))
            goOn = false;
        if (kind == StatusFinding::NeedsOverride &&
            !askOverride(
                {.iOverrideType = status, .sType = finding.text("VD3"), .sNumber = finding.text("VD2")}))
            return false;
    }
    return goOn;
}

bool HandleRoomOverrideResult(Status status) {
    return handleReasons(status, kRoomAvailability);
}

bool HandleRoomTimeResult(Status status) {
    return handleReasons(status, kRoomTimes);
}

void ShowTimeConflictReport() {
    EndWaitAll();
    frmErrorReport(ReportCalendarConflict).showModal();
}

bool CheckItemLimitReached(const BookingState& state) {
    return isLimitUpheld(state, state.MediaCount, state.ItemLimit, OverItemLimit);
}

bool CheckEquipmentLimitReached(const BookingState& state) {
    return isLimitUpheld(state, state.EquipmentCount, state.EquipmentLimit, OverEquipmentLimit);
}
