#include "admin/shell/frmPrefs.h"

#include "admin/shell/Prefs.h"
#include "admin/shell/Utility.h"

namespace admin {

frmPrefs::frmPrefs() : Dialog("frmPrefs", "Preferences") {
    Column{chkWarnOnClose, Buttons{cmdOK, cmdCancel}}.attachTo(this);
    cmdOK.onClick(this, &frmPrefs::save);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
}

void frmPrefs::loadEvent() {
    placeDialog(*this);
    chkWarnOnClose.setChecked(gPrefs.WarnOnClose);
}

void frmPrefs::save() {
    gPrefs.WarnOnClose = chkWarnOnClose.isChecked();
    gPrefs.SavePreferences();
    accept();
}

} // namespace admin
