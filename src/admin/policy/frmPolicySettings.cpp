#include "admin/policy/frmPolicySettings.h"

namespace admin {

frmPolicySettings::frmPolicySettings()
    : SettingsDialog({.name = "frmPolicySettings",
                      .title = "Policy Group Settings",
                      .helpContext = 74,
                      .nameBox = "txtGroupName",
                      .nameLabel = "Group Name:",
                      .nameTag = "PN",
                      .nameInWarning = "Policy Group Name",
                      .get = "GetMSPolSet",
                      .add = "AddMSPolSet",
                      .update = "UpdMSPolSet"}) {
    setTitleButtons({});
    arrange(picture(), fields());
}

LayoutItem frmPolicySettings::picture() {
    return Cells{
        {Group{"Booking", Fields{{"Warning Interval:", Row{txtWarning, cboWarningScale}},
                                 {"Block Interval:", Row{txtBlock, cboBlockScale}}}},
         Group{"Schedule Monitor",
               Fields{{"Cancel Unclaimed:", txtCancel}, {"Overdue Warning:", txtOverdue}}}},
        {Span(2, Row{"Advanced Booking Warning Period at Charge:",
                     Row{txtChargeWarningInterval, cboChargeWarningIntervalScale}, Stretch()})},
        {Group{"Delivery Overnight Rules", chkDeliveryShorten, chkDeliveryAccrue},
         Group{"Patron Pickup Rules", chkPickupShorten, chkPickupAccrue}},
        {Group{"Overdue Settings (days)",
               Fields{{"First Notice:", txtFirstNotice},
                      {"Additional Notice Interval:", txtNoticeInterval},
                      {"Additional Notice Count:", txtNoticeCount}},
               chkAllowRenew},
         Group{"Lost Settings",
               Fields{{"Lost Interval (days):", txtLostInterval}, {"Processing Fee:", txtProcessingFee}},
               chkChargeMax}},
    };
}

FieldTable frmPolicySettings::fields() {
    return {
        {"WI", txtWarning},
        {"WIS", cboWarningScale},
        {"BI", txtBlock},
        {"BIS", cboBlockScale},
        {"CWI", txtChargeWarningInterval},
        {"CWS", cboChargeWarningIntervalScale},
        {"CU", txtCancel},
        {"OW", txtOverdue},
        {"DOSC", chkDeliveryShorten},
        {"DOAF", chkDeliveryAccrue},
        {"PPSC", chkPickupShorten},
        {"PPAF", chkPickupAccrue},
        {"FN", txtFirstNotice},
        {"ANI", txtNoticeInterval},
        {"ANC", txtNoticeCount},
        {"AR", chkAllowRenew},
        {"LI", txtLostInterval},
        {"PF", txtProcessingFee},
        {"CMF", chkChargeMax},
    };
}

} // namespace admin
