#pragma once

#include "platform/Forms.h"

namespace admin {

/// Edits the operator's preferences.
class frmPrefs : public Dialog {
public:
    frmPrefs();

    CheckBox& chkWarnOnClose = control("chkWarnOnClose", "Display warning on module close");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    void loadEvent() override;
    void save();
};

} // namespace admin
