#pragma once

#include "server/frame/Right.h"

namespace server {

// Whoever holds any right in an area may look at it.

inline constexpr Rights kRoomAccess =
    Right::ViewRoom | Right::AddRoom | Right::UpdateRoom | Right::DeleteRoom;

inline constexpr Rights kEquipmentAccess =
    Right::ViewEquipment | Right::AddEquipment | Right::UpdateEquipment | Right::DeleteEquipment;

inline constexpr Rights kMaintenanceAccess =
    Right::ViewMaintenance | Right::AddMaintenance | Right::UpdateMaintenance | Right::DeleteMaintenance;

} // namespace server
