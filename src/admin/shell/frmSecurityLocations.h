#pragma once

#include "admin/shell/ChildWindow.h"

namespace admin {

/// The library's locations and the security profiles that may work at each. Every tick is saved at once.
class frmSecurityLocations : public ChildWindow {
public:
    frmSecurityLocations();

    RecordGrid& vsf = control("vsf", GridColumns{{.heading = "Location Name", .tag = "LN", .stretch = true},
                                                 {.heading = "Code", .tag = "LC"},
                                                 {.heading = "Count", .tag = "CT", .align = Qt::AlignRight}});
    TextEdit& txtName = control("txtName", EditOptions{.readOnly = true});
    RecordGrid& vsfProfiles =
        control("vsfProfiles", nameColumn("Security Profile Name", "PN", CheckBy::AnyButton), 4);
    Button& cmdClose = control("cmdClose", "&Close");

private:
    RecordGrid& list() override { return vsf; }
    bool loadLists() override;
    void editRecord() override;

    void toggleProfile(int row);
    /// Ticks the profiles that the open location is assigned to.
    /// False, told, when the assignments cannot be read.
    bool tickAssigned();
    void showOpenAsStored(const Settlement& write, bool sentIt) override;
};

} // namespace admin
