#pragma once

#include "admin/shell/SettingsDialog.h"

namespace admin {

/// The terms on which a room may be booked.
class frmRoomMatrixSettings : public SettingsDialog {
public:
    frmRoomMatrixSettings();

    CheckBox& chkCanBook = control("chkCanBook", "Can book?");
    CountEdit& txtMaxPeriod = control("txtMaxPeriod");
    IntervalList& cboInterval = control("cboInterval", IntervalList::WithTermAndUnlimited);
};

} // namespace admin
