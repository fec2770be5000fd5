#pragma once

#include "core/RecordKind.h"
#include "platform/Form.h"

/// The window that lists the numbers already given to the pieces, groups or rooms of one type.
class AssignedNumbersWindow : public Form {
public:
    using Form::Form;

    /// Runs the window's query again, for `typeId`.
    virtual void RefreshList() = 0;

    // Both are set before the window loads.
    RecordKind kind = KindEquipment;
    int typeId = 0;
};

/// Opens the kind's window on a type, or turns the one that is open to that type.
void ShowAssignedNumbers(RecordKind kind, int typeId);

/// Refreshes the kind's window, on its own type, when it is open.
void refreshAssignedNumbers(RecordKind kind);
