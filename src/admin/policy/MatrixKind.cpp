#include "admin/policy/MatrixKind.h"

#include "admin/policy/frmEquipMatrixSettings.h"
#include "admin/policy/frmItemMatrixSettings.h"
#include "admin/policy/frmRoomMatrixSettings.h"

namespace admin {
namespace {

template <typename Window>
std::unique_ptr<SettingsDialog> make() {
    return std::make_unique<Window>();
}

} // namespace

const std::array<MatrixKind, 3> kMatrixKinds{{
    {"Room", "Room Type", "RT", "LstMSRmTypNS", //
     "LstMSRoom", "LstMSRoomA", "DelMSRoom",    //
     "LstMSRoomM", "AddMSRoomM", "UpdMSRoomM", "DelMSRoomM", make<frmRoomMatrixSettings>},
    {"Equipment", "Equipment Type", "ET", "LstMSEqTyp", //
     "LstMSEquip", "LstMSEquipA", "DelMSEquip",         //
     "LstMSEquipM", "AddMSEquipM", "UpdMSEquipM", "DelMSEquipM", make<frmEquipMatrixSettings>},
    {"Item", "Media Type", "IT", "LstMSItmTyp", //
     "LstMSItem", "LstMSItemA", "DelMSItem",    //
     "LstMSItemM", "AddMSItemM", "UpdMSItemM", "DelMSItemM", make<frmItemMatrixSettings>},
}};

} // namespace admin
