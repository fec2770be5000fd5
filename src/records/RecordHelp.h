#pragma once

/// The help contexts that the record windows share with their dialogs.
enum RecordHelp {
    HelpRoomDetails = 146,
    HelpRoomEquipment = 148,
    HelpEquipmentDetails = 161,
    HelpMaintenance = 1101,
    HelpStatuses = 1102,
};
