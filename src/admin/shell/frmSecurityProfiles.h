#pragma once

#include "admin/shell/NamedListWindow.h"

namespace admin {

/// The security profiles, each with the operators who hold it.
class frmSecurityProfiles : public NamedListWindow {
public:
    frmSecurityProfiles();

    RecordGrid& vsf = control("vsf", nameColumn("Security Profile Name", "PN"));

private:
    RecordGrid& list() override { return vsf; }
    std::string_view deleteCode() const override { return "DelMSSecPro"; }
    bool loadLists() override;
    void loadRelated() override;
    std::unique_ptr<SettingsDialog> settingsDialog() override;
    bool confirmDelete() override;
};

} // namespace admin
