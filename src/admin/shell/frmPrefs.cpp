#include "admin/shell/frmPrefs.h"

#include "admin/shell/Prefs.h"
#include "admin/shell/Utility.h"

namespace admin {
namespace {

/// The topic that tells what the preference does.
constexpr int kHelpContext = 10;

} // namespace

frmPrefs::frmPrefs() : Dialog("frmPrefs", "Preferences") {
    setTitleButtons({});
    setHelpContext(*this, kHelpContext);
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
