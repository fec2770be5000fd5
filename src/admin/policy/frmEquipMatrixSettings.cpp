#include "admin/policy/frmEquipMatrixSettings.h"

namespace admin {

frmEquipMatrixSettings::frmEquipMatrixSettings()
    : SettingsDialog({.name = "frmEquipMatrixSettings",
                      .title = "Equipment Matrix Settings",
                      .helpContext = 79,
                      .nameInWarning = "Equipment Matrix Settings Name",
                      .get = "GetMSEquip",
                      .add = "AddMSEquip",
                      .update = "UpdMSEquip"}) {
    setTitleButtons({});
    arrange(terms, terms.fields());
}

} // namespace admin
