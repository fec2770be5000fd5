#pragma once

#include "admin/policy/frmPolicyLocations.h"
#include "admin/shell/NamedListWindow.h"

namespace admin {

/// The policy groups, and the way to the dialogs of the one that is open.
class frmPolicyGroups : public NamedListWindow {
public:
    frmPolicyGroups();

    /// Keeps the open group's list of locations in step with the locations dialog.
    void Message(LocationChange sMsg, const QString& sData);

    RecordGrid& vsf = control("vsf", nameColumn("Policy Group Name", "PN"));
    Button& cmdCalendar = control("cmdCalendar", "C&alendars...");
    Button& cmdLocation = control("cmdLocation", "&Locations...");
    Button& cmdMatrix = control("cmdMatrix", "&Matrices...");
    Button& cmdRules = control("cmdRules", "&Rules...");
    Button& cmdEquip = control("cmdEquip", "M&edia...");

private:
    RecordGrid& list() override { return vsf; }
    std::string_view deleteCode() const override { return "DelMSPolGrp"; }
    bool loadLists() override;
    void loadRelated() override;
    std::unique_ptr<SettingsDialog> settingsDialog() override;
    void recordCreated() override;
    void storedAfterItsDialog(const Settlement& write) override;

    void showForOpenGroup(GroupDialog&& dialog);
    void showLocations();
};

} // namespace admin
