#pragma once

#include "admin/shell/ChildWindow.h"

namespace admin {

/// The library's operators and the security profile that each holds.
class frmSecurityOperators : public ChildWindow {
public:
    frmSecurityOperators();

    /// A row carries the id of the operator's profile, 0 for none.
    RecordGrid& vsf = control("vsf", GridColumns{{.heading = "Operator Id ", .tag = "OI"},
                                                 {.heading = "Operator Name ", .tag = "ON"},
                                                 {.heading = "Profile Name"}});
    TextEdit& txtID = control("txtID", EditOptions{.readOnly = true});
    TextEdit& txtName = control("txtName", EditOptions{.readOnly = true});
    RecordGrid& vsfProfiles = control("vsfProfiles", nameColumn("Security Profile Name", "PN"), 4);
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    RecordGrid& list() override { return vsf; }
    bool loadLists() override;
    void editRecord() override;

    void enableSave();
    void save();
    void showOpenAsStored(const Settlement& write, bool sentIt) override;
    /// The code and fields that Save sends.
    std::pair<std::string_view, Message> request() const;
};

} // namespace admin
