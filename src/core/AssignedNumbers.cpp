#include "core/AssignedNumbers.h"

#include "core/WaitState.h"
#include "core/Wiring.h"

namespace {

AssignedNumbersWindow* openWindow(RecordKind kind) {
    for (Form* form : Form::loaded())
        if (auto* window = dynamic_cast<AssignedNumbersWindow*>(form); window && window->kind == kind)
            return window;
    return nullptr;
}

} // namespace

void ShowAssignedNumbers(RecordKind kind, int typeId) {
    const WaitAll wait;
    if (AssignedNumbersWindow* window = openWindow(kind)) {
        window->typeId = typeId;
        window->RefreshList();
    } else if (gWiring.assignedNumbers) {
        AssignedNumbersWindow& created = gWiring.assignedNumbers();
        created.tag = kClosesAtLogOff;
        created.kind = kind;
        created.typeId = typeId;
        created.showModeless();
    }
}

void refreshAssignedNumbers(RecordKind kind) {
    if (const AssignedNumbersWindow* window = openWindow(kind))
        ShowAssignedNumbers(kind, window->typeId);
}
