#include "admin/policy/frmPolicyGroups.h"

#include "admin/policy/frmPolicyCalendar.h"
#include "admin/policy/frmPolicyEquipMedia.h"
#include "admin/policy/frmPolicyMatrix.h"
#include "admin/policy/frmPolicyRules.h"
#include "admin/policy/frmPolicySettings.h"

namespace admin {

frmPolicyGroups::frmPolicyGroups()
    : NamedListWindow({.name = "frmPolicyGroups",
                       .title = "Policy Groups",
                       .frameCaption = "Policy Group:",
                       .nameBox = "txtGroupName",
                       .relatedGrid = "vsfLocations",
                       .relatedColumns = nameColumn("Policy Locations", "LN")}) {
    arrange(vsf, Column{
                     Fields{{"Policy Group Name:", txtName}},
                     Row{Grow(related), Align(Qt::AlignTop, Cells{{cmdSetting, cmdCalendar},
                                                                  {cmdLocation, cmdMatrix},
                                                                  {cmdRules, cmdEquip},
                                                                  {{}, cmdClose}})},
                 });
    watch(vsf);
    cmdLocation.onClick(this, &frmPolicyGroups::showLocations);
    cmdCalendar.onClick([this] { showForOpenGroup(frmPolicyCalendar()); });
    cmdRules.onClick([this] { showForOpenGroup(frmPolicyRules()); });
    cmdMatrix.onClick([this] { showForOpenGroup(frmPolicyMatrix()); });
    cmdEquip.onClick([this] { showForOpenGroup(frmPolicyEquipMedia()); });
    setDefaultButton(cmdClose);
}

void frmPolicyGroups::Message(LocationChange sMsg, const QString& sData) {
    if (sMsg == LocationChange::Added) {
        related.addRow({sData});
        related.sortByName();
    } else {
        related.removeRow(related.findRow(0, sData));
    }
}

bool frmPolicyGroups::loadLists() {
    return vsf.showList("LstMSPolGrp");
}

void frmPolicyGroups::loadRelated() {
    related.appendList("LstMSPolLoc", {{"ID", openId()}});
}

std::unique_ptr<SettingsDialog> frmPolicyGroups::settingsDialog() {
    return std::make_unique<frmPolicySettings>();
}

void frmPolicyGroups::recordCreated() {
    frmPolicyRules().CreateDefaultRules(openId());
}

void frmPolicyGroups::storedAfterItsDialog(const Settlement& write) {
    // A group whose settings dialog was closed before its save proved done still gets its rules.
    if (write.code == "AddMSPolSet")
        frmPolicyRules().CreateDefaultRules(write.reply.fields.number("ID"));
}

void frmPolicyGroups::showForOpenGroup(GroupDialog&& dialog) {
    dialog.GroupID = openId();
    dialog.GroupName = txtName.text();
    dialog.showModal();
}

void frmPolicyGroups::showLocations() {
    frmPolicyLocations dialog;
    dialog.onChange(this, &frmPolicyGroups::Message);
    showForOpenGroup(std::move(dialog));
}

} // namespace admin
