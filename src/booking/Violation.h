#pragma once

#include "protocol/Message.h"
#include "protocol/Status.h"

/// Something that the library's policy holds against a booking, and that can be overridden.
struct Violation {
    Status iOverrideType = Status::Ok;
    /// The status that reported it, which tells whether it concerns equipment, items or a room.
    Status iReturnCode = Status::Ok;
    // Details, whose meaning depends on the type.
    QString sType;
    QString sNumber;
    QString sCurrent;
    QString sMaximum;
    QString sInterval;
};

enum class OverridePrivilege { Patron, Item, Other };

/// The violation in words; empty for a type that has none.
QString violationText(const Violation& violation);

OverridePrivilege privilegeToOverride(const Violation& violation);
/// Whether the operator needs no supervisor. The privilege for other overrides covers them all.
bool mayOverride(OverridePrivilege privilege);
/// "OVPAT", "OVITM" or "OVOTR".
Tag privilegeCode(OverridePrivilege privilege);

/// "1 hour", "3 days": from a reason's "BKPER" and "BKINT". A unit without a word is shown as it comes.
QString intervalText(const Message& reason);
