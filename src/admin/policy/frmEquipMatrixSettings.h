#pragma once

#include "admin/policy/LoanTerms.h"
#include "admin/shell/SettingsDialog.h"

namespace admin {

/// The terms on which equipment may be booked.
class frmEquipMatrixSettings : public SettingsDialog {
public:
    frmEquipMatrixSettings();

    LoanTerms& terms = control("terms");
};

} // namespace admin
