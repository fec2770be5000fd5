#pragma once

/// The help contexts of the engine's dialogs.
enum BookingHelp {
    HelpPatronNotes = 2001,
    HelpOverrides = 2002,
    HelpGenericRoom = 2003,
    HelpEquipmentPicker = 2004,
    HelpItemPicker = 2005,
};
