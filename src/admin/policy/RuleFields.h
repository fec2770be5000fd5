#pragma once

#include "admin/shell/FieldTable.h"
#include "platform/Forms.h"

namespace admin {

/// The fields of one kind of policy rule.
class RuleFields : public Pane {
public:
    void showRule(const Message& rule) { m_fields.show(rule); }
    /// The values of a new rule: everything clear or 0, and the early pickup window in hours.
    void ResetRuleFields() { showRule({{"EI", "H"}}); }
    Message values(const Message& key) const { return m_fields.values(key); }
    void FocusFirstRuleField() { m_firstField->setFocus(Qt::TabFocusReason); }

protected:
    FieldTable m_fields;
    QWidget* m_firstField = nullptr;
};

class PatronGroupRuleFields : public RuleFields {
public:
    PatronGroupRuleFields();

    CheckBox& chkOverlap = control("chkOverlap", "Overlapping Bookings?");
    CheckBox& chkFines = control("chkFines", "Fines Apply?");
    CheckBox& chkFees = control("chkFees", "Fees Apply?");
    CountEdit& txtEarly = control("txtEarly");
    IntervalList& cboInterval = control("cboInterval");
    CheckBox& chkPatronReqOPAC = control("chkPatronReqOPAC", "Patron Group Requestable using OPAC?");

    Frame& fraMax = control("fraMax", "Optional Maximums");
    CheckBox& chkMaxBalance = control("chkMaxBalance", "Outstanding Balance:");
    AmountEdit& txtMaxBalance = control("txtMaxBalance");
    CheckBox& chkMaxBookings = control("chkMaxBookings", "Number of Bookings:");
    CountEdit& txtMaxBookings = control("txtMaxBookings");
    CheckBox& chkMaxItems = control("chkMaxItems", "Items in a Booking:");
    CountEdit& txtMaxItems = control("txtMaxItems");
    CheckBox& chkMaxPieces = control("chkMaxPieces", "Pieces of Equipment in a Booking:");
    CountEdit& txtMaxPieces = control("txtMaxPieces");
    CheckBox& chkMaxLate = control("chkMaxLate", "Late Returns:");
    CountEdit& txtMaxLate = control("txtMaxLate");
    CheckBox& chkMaxCancel = control("chkMaxCancel", "Cancelled Bookings:");
    CountEdit& txtMaxCancel = control("txtMaxCancel");
    CheckBox& chkMaxUnclaimed = control("chkMaxUnclaimed", "Unclaimed Bookings:");
    CountEdit& txtMaxUnclaimed = control("txtMaxUnclaimed");
};

class RoomTypeRuleFields : public RuleFields {
public:
    RoomTypeRuleFields();

    CheckBox& chkRoomScheduled = control("chkRoomScheduled", "System Scheduled?");
    CheckBox& chkRoomDeliver = control("chkRoomDeliver", "Can Deliver?");
};

inline constexpr int kLargestReplacementValue = 99'999;

class EquipmentTypeRuleFields : public RuleFields {
public:
    EquipmentTypeRuleFields();

    AmountEdit& txtEquipValue = control("txtEquipValue", kLargestReplacementValue);
    CountEdit& txtEquipSetup = control("txtEquipSetup");
    CountEdit& txtEquipCleanup = control("txtEquipCleanup");
    CheckBox& chkEquipReqOpac = control("chkEquipReqOpac", "Equipment type Requestable using OPAC?");
};

class MediaTypeRuleFields : public RuleFields {
public:
    MediaTypeRuleFields();

    AmountEdit& txtItemValue = control("txtItemValue", kLargestReplacementValue);
    CheckBox& chkItemReqOPAC = control("chkItemReqOPAC", "Media type Requestable using OPAC?");
};

} // namespace admin
