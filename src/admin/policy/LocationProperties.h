#pragma once

#include "admin/shell/FieldTable.h"
#include "platform/Forms.h"

namespace admin {

/// What a policy group says about one of its locations.
class LocationProperties : public Pane {
public:
    LocationProperties();

    /// Fills the three lists of choices from the server.
    void loadChoices();
    /// An empty record gives the values of a new location.
    void showRecord(const Message& record);
    Message values(const Message& key) const { return m_fields.values(key); }

    CheckBox& chkBooking = control("chkBooking", "Booking Desk?");
    CheckBox& chkPickup = control("chkPickup", "Pickup Point?");
    Frame& fraPrint = control("fraPrint", "Notice and Report Print Location");
    ComboBox& cboPrintLocation = control("cboPrintLocation", ListOptions{.sorted = true});
    Frame& fraBrief = control("fraBrief", "Brief Record Creation");
    CheckBox& chkBRC_Suppress = control("chkBRC_Suppress", "Suppress Bib Records?");
    ComboBox& cboBRC_ItemType = control("cboBRC_ItemType", ListOptions{.sorted = true, .chars = 20});
    ComboBox& cboBRC_Location = control("cboBRC_Location", ListOptions{.sorted = true, .chars = 20});
    CountEdit& txtDeliveryTime = control("txtDeliveryTime");
    CountEdit& txtReturnTime = control("txtReturnTime");
    Frame& fraOther = control("fraOther", "Other Stuff");
    CheckBox& chkDelivery = control("chkDelivery", "Delivery Staging?");
    CheckBox& chkFines = control("chkFines", "Collect Fines?");
    CountEdit& txtShelvingPeriod = control("txtShelvingPeriod");
    IntervalList& cboShelvingInterval = control("cboShelvingInterval");
    CountEdit& txtTransitPeriod = control("txtTransitPeriod");

private:
    void ShowLocationUses();

    int m_defaultPrintLocation = 0;
    FieldTable m_fields{
        {"BD", chkBooking},
        {"PP", chkPickup},
        {"PL", cboPrintLocation, [this] { return m_defaultPrintLocation; }},
        {"BS", chkBRC_Suppress},
        {"BI", cboBRC_ItemType},
        {"BL", cboBRC_Location},
        {"DT", txtDeliveryTime},
        {"RT", txtReturnTime},
        {"DS", chkDelivery},
        {"CF", chkFines},
        {"SP", txtShelvingPeriod},
        {"SI", cboShelvingInterval},
        {"TP", txtTransitPeriod},
    };
};

} // namespace admin
