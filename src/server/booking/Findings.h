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

/// Gathers what speaks against the room, the items or the equipment of a booking, and refuses with
/// status 185, 150 or 149 and a "VUF" row for each reason. Unavailability comes first.
class Findings {
public:
    Findings(Call& call, ResourceKind kind) : m_call(call), m_kind(kind) {}

    /// A reason that can be overridden. `subject` is what the override window says it of.
    void add(Status reason, const QString& subject, const Message& details = {});
    void addTooLong(Status reason, const QString& subject, const LongestBooking& longest);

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
    Rows m_final;
    Rows m_overridable;
};

} // namespace server
