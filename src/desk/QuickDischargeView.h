#pragma once

#include "core/View.h"
#include "platform/Forms.h"

/// Takes back one item or piece with each scan, whichever booking has it.
class QuickDischargeView : public View {
public:
    QuickDischargeView();

    void focusInput() override;

private:
    void discharge();

    ComboBox& cboQuickDischargeType = control("cboQuickDischargeType");
    TextEdit& txtQuickDischargeItem = control("txtQuickDischargeItem", EditOptions{.chars = 30});
    Button& cmdQuickDischarge = control("cmdQuickDischarge", "&Discharge");
};
