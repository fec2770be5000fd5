#include "admin/policy/frmRoomMatrixSettings.h"

namespace admin {

frmRoomMatrixSettings::frmRoomMatrixSettings()
    : SettingsDialog({.name = "frmRoomMatrixSettings",
                      .title = "Room Matrix Settings",
                      .helpContext = 80,
                      .nameInWarning = "Room Matrix Settings Name",
                      .get = "GetMSRoom",
                      .add = "AddMSRoom",
                      .update = "UpdMSRoom"}) {
    setTitleButtons({});
    arrange(Group{"", chkCanBook, Fields{{"Maximum booking time:", Row{txtMaxPeriod, cboInterval}}}},
            {{"CB", chkCanBook}, {"BP", txtMaxPeriod}, {"BI", cboInterval}});
}

} // namespace admin
