#pragma once

#include "protocol/Status.h"
#include "server/availability/Wants.h"
#include "server/frame/Right.h"

#include <QList>

namespace server {

/// A patron whom a booking is for. A limit of the patron group, such as the most items in one booking,
/// is the group's alone.
struct PatronSubject {
    auto operator<=>(const PatronSubject&) const = default;

    int patronId = 0;
    int patronGroupId = 0;
};

/// What an override is about: a patron, or a room, piece, group or item that a booking asks for.
using OverrideSubject = std::variant<PatronSubject, Want>;

/// A reason that a validation or a save finds, which an override lets the booking pass.
struct Override {
    bool operator==(const Override&) const = default;

    Status reason;
    OverrideSubject subject;
};

/// An override about a thing that a booking asks for: a particular one by its id alone, since requests
/// may name it with other fields, else by what the request asks.
Override aboutThing(Status reason, const Want& want);

/// The privilege with which the operator overrides the reason by their own right; "OVOTR" overrides
/// every reason. A supervisor is asked to sign with this privilege.
Right privilegeFor(const Override& override);

/// The overrides of one signed-on session. A validation offers what it finds; a supervisor who signs
/// for the desk grants the offer; a save passes what the operator's own rights or the grants allow.
/// Several booking windows may be open, so each grant names its reason and subject, and a save uses
/// those that match it.
class Overrides {
public:
    /// The latest validation's findings. Any other request withdraws them, so that a signature is only
    /// ever for what the clerk has just been shown.
    void offer(const Override& found);
    void withdrawOffer() { m_offered.clear(); }

    /// A supervisor with `privilege` has signed: the offered findings that it overrides are granted.
    void grant(Rights privilege);

    /// Whether an operator with `own` rights may pass the reason.
    bool allows(const Override& found, Rights own) const;

private:
    QList<Override> m_offered;
    QList<Override> m_granted; ///< The latest last; the oldest are forgotten.
};

} // namespace server
