#include "admin/shell/frmSecurityProfiles.h"

#include "admin/shell/Utility.h"
#include "admin/shell/frmSecurityProfileSettings.h"
#include "clientlib/ServerRequest.h"

namespace admin {

frmSecurityProfiles::frmSecurityProfiles()
    : NamedListWindow({.name = "frmSecurityProfiles",
                       .title = "Security Profiles",
                       .frameCaption = "Security Profile:",
                       .nameBox = "txtGroupName",
                       .relatedGrid = "vsfOperators",
                       .relatedColumns = {{.heading = "Operator Id ", .tag = "OI"},
                                          {.heading = "Operator Name", .tag = "ON"}}}) {
    arrange(vsf, Column{
                     Fields{{"Security Profile Name:", txtName}},
                     Row{Grow(related), ButtonColumn{cmdSetting, cmdClose}},
                 });
    watch(vsf);
    setDefaultButton(cmdEdit);
}

bool frmSecurityProfiles::loadLists() {
    return vsf.showList("LstMSSecPro");
}

void frmSecurityProfiles::loadRelated() {
    related.appendList("LstMSSecProA", {{"ID", openId()}}, "OI");
    related.sortByName();
    related.fitColumn(0);
    related.reveal(1);
}

std::unique_ptr<SettingsDialog> frmSecurityProfiles::settingsDialog() {
    return std::make_unique<frmSecurityProfileSettings>();
}

bool frmSecurityProfiles::confirmDelete() {
    // Without the list the clerk cannot be warned of the operators, so nothing is deleted.
    if (const Status status = sendInWait(*this, "LstMSSecProA", {{"ID", vsf.currentId()}});
        status != Status::Ok) {
        tellFailure(status);
        return false;
    }
    if (gRequest.Rows("OI").isEmpty())
        return NamedListWindow::confirmDelete();
    return askYesNo("There are operators assigned to this profile. Are you sure?", BoxIcon::None,
                    "Delete " + vsf.currentText());
}

} // namespace admin
