#include "admin/policy/LoanTerms.h"

namespace admin {

LoanTerms::LoanTerms() {
    Column{
        Group{"", Row{chkDeliver, chkPickup}},
        Row{
            Group{"Booking Settings", Fields{{"Booking interval:", cboBookingInterval},
                                             {"Maximum booking time:", txtBookingPeriodMax},
                                             {"Renewal time:", txtBookingRenewalTime},
                                             {"Renewal count:", txtBookingRenewalCount}}},
            Group{"Fine Settings", Fields{{"Fine interval:", cboFineInterval},
                                          {"Pickup fine rate:", txtPickupFineRate},
                                          {"Delivery fine rate:", txtDeliveryFineRate},
                                          {"Maximum fine:", txtMaximumFine},
                                          {"Fine grace period:", txtFineGracePeriod}}},
        },
    }
        .attachTo(this);
}

FieldTable LoanTerms::fields() {
    return {
        {"CD", chkDeliver},
        {"CP", chkPickup},
        {"BI", cboBookingInterval},
        {"BPM", txtBookingPeriodMax},
        {"BRT", txtBookingRenewalTime},
        {"BRC", txtBookingRenewalCount},
        {"FI", cboFineInterval},
        {"PFR", txtPickupFineRate},
        {"DFR", txtDeliveryFineRate},
        {"MF", txtMaximumFine},
        {"FGP", txtFineGracePeriod},
    };
}

} // namespace admin
