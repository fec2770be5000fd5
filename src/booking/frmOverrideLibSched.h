#pragma once

#include "booking/frmOverride.h"

/// Shows a status of a library-scheduled room, which either warns or needs an override.
class frmOverrideLibSched : public OverrideDialog {
public:
    /// From a reason with "BKSTS", "SMS", "SDT" and "SNO".
    explicit frmOverrideLibSched(const Message& reason);

private:
    TextEdit& txtMessage = control("txtMessage", EditOptions{.readOnly = true});
    DateEdit& dtDate = control("dtDate", EditOptions{.readOnly = true});
    MemoEdit& txtStatusNote = control("txtStatusNote", MemoOptions{.maxLength = 2000, .readOnly = true});
    Button& cmdOK = control("cmdOK", "&OK");
};
