#pragma once

#include "server/availability/Availability.h"
#include "server/frame/Call.h"

namespace server {

/// Who asks in a validation: "PGID", and the booking in "BOOKID" with its own desk if it is a stored one.
Claimant readClaimant(const Call& call);

/// The type that a want is booked as, and its name.
struct WantedType {
    int id = 0;
    QString name;
};
WantedType typeOf(Store& db, const Want& want);

/// Whether a place raises the reason: 138 when it lies outside the policy group, 184 when it is not
/// among the locations of the operator's security profile either.
bool isPlaceAmiss(const Call& call, const DeskPolicy& policy, int locationId, Status reason);

/// Whom findings are for. A validation shows them to the clerk, who may override them, and offers them
/// to the session for a supervisor to sign. A save passes what the session's overrides allow.
enum class Judging { Validation, Save };

/// Gathers what speaks against the room, the items or the equipment of a booking, and refuses with
/// status 185, 150 or 149 and a "VUF" row for each reason. Unavailability comes first. What a save
/// cannot pass refuses with the first reason as the status.
class Findings {
public:
    Findings(Call& call, ResourceKind kind, Judging judging = Judging::Validation)
        : m_call(call), m_kind(kind), m_judging(judging) {}

    /// A reason that can be overridden. `subject` is what the override window says it of.
    void add(const Override& found, const QString& subject, const Message& details = {});
    void addTooLong(const Override& found, const QString& subject, const LongestBooking& longest);

    /// Finds each want a place beside the others, and notes those that have none. Equipment outside a
    /// storage room refuses at once.
    void checkAvailability(Availability& availability, QList<Want> wants, const TimeRange& range, Span held);
    /// Notes the wants that lie within the warning interval of another booking.
    void checkNearness(Availability& availability, const QList<Want>& wants, Span held);

    /// Refuses if anything was found. Either way the reply names a subject: the first reason's, else this.
    void conclude(const QString& subject = {});

private:
    Tag subjectTag() const { return m_kind == ResourceKind::Equipment ? "ETY" : "MTY"; }
    void addUnavailable(const Want& want, const Conflict& conflict, const TimeRange& range);

    Call& m_call;
    ResourceKind m_kind;
    Judging m_judging;
    Rows m_final;
    Rows m_overridable;
};

} // namespace server
