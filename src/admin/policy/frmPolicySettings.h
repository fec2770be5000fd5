#pragma once

#include "admin/shell/SettingsDialog.h"

namespace admin {

/// The name and the settings of a policy group. Saving a new one creates the group.
class frmPolicySettings : public SettingsDialog {
public:
    frmPolicySettings();

    CountEdit& txtWarning = control("txtWarning");
    IntervalList& cboWarningScale = control("cboWarningScale");
    CountEdit& txtBlock = control("txtBlock");
    IntervalList& cboBlockScale = control("cboBlockScale");
    CountEdit& txtChargeWarningInterval = control("txtChargeWarningInterval");
    IntervalList& cboChargeWarningIntervalScale = control("cboChargeWarningIntervalScale");
    CountEdit& txtCancel = control("txtCancel");
    CountEdit& txtOverdue = control("txtOverdue");
    CheckBox& chkDeliveryShorten = control("chkDeliveryShorten", "Shorten at close?");
    CheckBox& chkDeliveryAccrue = control("chkDeliveryAccrue", "Accrue fines and fees?");
    CheckBox& chkPickupShorten = control("chkPickupShorten", "Shorten at close?");
    CheckBox& chkPickupAccrue = control("chkPickupAccrue", "Accrue fines and fees?");
    CountEdit& txtFirstNotice = control("txtFirstNotice");
    CountEdit& txtNoticeInterval = control("txtNoticeInterval");
    CountEdit& txtNoticeCount = control("txtNoticeCount");
    CheckBox& chkAllowRenew = control("chkAllowRenew", "Allow Renew?");
    CountEdit& txtLostInterval = control("txtLostInterval");
    AmountEdit& txtProcessingFee = control("txtProcessingFee");
    CheckBox& chkChargeMax = control("chkChargeMax", "Charge Maximum Fine?");

private:
    LayoutItem picture();
    FieldTable fields();
};

} // namespace admin
