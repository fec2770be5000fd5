#pragma once

#include "admin/shell/FieldTable.h"
#include "platform/Forms.h"

namespace admin {

/// The terms of booking that the settings of equipment and those of items share.
class LoanTerms : public Pane {
public:
    LoanTerms();

    FieldTable fields();

    CheckBox& chkDeliver = control("chkDeliver", "Can deliver to?");
    CheckBox& chkPickup = control("chkPickup", "Can pickup?");
    IntervalList& cboBookingInterval = control("cboBookingInterval", IntervalList::WithTermAndUnlimited);
    CountEdit& txtBookingPeriodMax = control("txtBookingPeriodMax");
    CountEdit& txtBookingRenewalTime = control("txtBookingRenewalTime");
    CountEdit& txtBookingRenewalCount = control("txtBookingRenewalCount");
    IntervalList& cboFineInterval = control("cboFineInterval", IntervalList::WithTermAndUnlimited);
    AmountEdit& txtPickupFineRate = control("txtPickupFineRate");
    AmountEdit& txtDeliveryFineRate = control("txtDeliveryFineRate");
    AmountEdit& txtMaximumFine = control("txtMaximumFine");
    CountEdit& txtFineGracePeriod = control("txtFineGracePeriod");
};

} // namespace admin
