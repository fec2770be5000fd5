#include "booking/Violation.h"

#include "core/Privileges.h"
#include "platform/Formats.h"
#include "protocol/BookingCodes.h"
#include "protocol/RightCodes.h"

namespace {

QString counted(const QString& amount, const QString& noun) {
    return amount + noun + (amount.toDouble() > 1 ? "s" : "");
}

QString money(const QString& amount) {
    const auto minorUnits = parseMoney(amount);
    return minorUnits ? "$" + moneyText(*minorUnits) : amount;
}

QString patronLimitText(const Violation& violation) {
    const auto countText = [&](const QString& noun) {
        return QString("Requester has %1.\nRequester is authorized for %2.")
            .arg(counted(violation.sCurrent, noun), counted(violation.sMaximum, noun));
    };
    switch (PatronLimit{violation.sType.toInt()}) {
    case PatronLimit::Bookings: return countText(" booking");
    case PatronLimit::LateReturns: return countText(" late return");
    case PatronLimit::CancelledBookings: return countText(" cancelled booking");
    case PatronLimit::UnclaimedBookings: return countText(" unclaimed booking");
    case PatronLimit::Fees:
        return QString("Requester has %1 in outstanding fees.\nRequester is authorized for a maximum of %2.")
            .arg(money(violation.sCurrent), money(violation.sMaximum));
    }
    return {};
}

QString outsidePolicyText(const QString& place, Status returnCode) {
    const QString ofWhat = returnCode == Status::EquipmentRefused ? " of equipment"
                           : returnCode == Status::ItemsRefused   ? " of media item"
                           : returnCode == Status::RoomRefused    ? " of room"
                                                                  : "";
    return place + ofWhat + " not in booking desk's policy.";
}

bool concernsMedia(const Violation& violation) {
    return violation.sType == u"MTID";
}

QString handOverText(const Violation& violation, const QString& how) {
    if (!concernsMedia(violation) && violation.sType != u"ETI")
        return {};
    return QString("%1 of type %2 cannot be %3.")
        .arg(concernsMedia(violation) ? "Media" : "Equipment", violation.sNumber, how);
}

} // namespace

QString violationText(const Violation& violation) {
    const QString& type = violation.sType;
    const QString tooLong = " cannot be booked longer than " + violation.sInterval + ".";
    const QString overLimit = " count has exceeded requester's authorized limit of " + type + ".";

    using enum Status;
    switch (violation.iOverrideType) {
    case PatronOverLimits: return patronLimitText(violation);
    case OverEquipmentLimit: return "Media equipment" + overLimit;
    case OverItemLimit: return "Media item" + overLimit;
    case LocationOutsidePolicy: return outsidePolicyText("Location", violation.iReturnCode);
    case SecurityLocationOutsidePolicy: return outsidePolicyText("Security location", violation.iReturnCode);
    case CannotPickUp: return handOverText(violation, "picked up");
    case CannotDeliver: return handOverText(violation, "delivered");
    case EquipmentStatus:
        return "Cannot book equipment.  " + violation.sNumber + "\nEquipment Status:  " + type;
    case ItemStatus: return "Cannot book item.  Item Status:  " + type;
    case EquipmentBookedTooLong: return "Equipment type " + type + tooLong;
    case ItemBookedTooLong: return "Media type " + type + tooLong;
    case RoomBookedTooLong: return "Room" + tooLong;
    case EquipmentNotAuthorized: return "Requester is not authorized to book equipment of type " + type + ".";
    case ItemNotAuthorized: return "Requester is not authorized to book items of media type " + type + ".";
    case WithinWarningInterval: return "Within the warning limit of another booking.";
    default: return {};
    }
}

OverridePrivilege privilegeToOverride(const Violation& violation) {
    switch (violation.iOverrideType) {
    case Status::PatronOverLimits: return OverridePrivilege::Patron;
    case Status::ItemBookedTooLong:
    case Status::ItemNotAuthorized: return OverridePrivilege::Item;
    case Status::CannotPickUp:
    case Status::CannotDeliver:
        return concernsMedia(violation) ? OverridePrivilege::Item : OverridePrivilege::Other;
    default: return OverridePrivilege::Other;
    }
}

bool mayOverride(OverridePrivilege privilege) {
    return gCanOverrideOther || (privilege == OverridePrivilege::Patron && gCanOverridePatron) ||
           (privilege == OverridePrivilege::Item && gCanOverrideItem);
}

Tag privilegeCode(OverridePrivilege privilege) {
    return privilegeCode(privilege == OverridePrivilege::Patron ? Right::OverridePatron
                         : privilege == OverridePrivilege::Item ? Right::OverrideItem
                                                                : Right::OverrideOther);
}

QString intervalText(const Message& reason) {
    const QString unit = reason.text("BKINT");
    return counted(reason.text("BKPER"), unit == u"M"   ? " minute"
                                         : unit == u"H" ? " hour"
                                         : unit == u"D" ? " day"
                                                        : unit);
}
