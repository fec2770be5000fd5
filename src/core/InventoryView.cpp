#include "core/InventoryView.h"

#include "core/MainWindowServices.h"
#include "core/WaitState.h"
#include "platform/Grid.h"

InventoryView* loadedInventoryView(RecordKind kind) {
    constexpr ViewNumber kViewOfKind[] = {ViewEquipment, ViewEquipmentGroups, ViewRooms, ViewMaintenance};
    if (kind > KindMaintenance)
        return nullptr;
    return dynamic_cast<InventoryView*>(mainWindow().loadedView(kViewOfKind[kind]));
}

void BuildMainTrees(RecordKind kind) {
    if (InventoryView* view = loadedInventoryView(kind))
        view->BuildMainTree();
    EndWaitAll();
}

void SelectTypeNode(RecordKind kind) {
    if (InventoryView* view = loadedInventoryView(kind))
        view->selectType(gOpenType[kind].name);
}

void RefreshMainList(RecordKind kind, const RecordType& type) {
    gOpenType[kind] = type;
    SelectTypeNode(kind);
    InventoryView* view = loadedInventoryView(kind);
    if (!view)
        return;
    const QList<int> arrangement = view->currentGrid()->columnsFrom(0);
    view->listType(type);
    arrangeInventoryColumns(*view->currentGrid(), static_cast<InventoryListIndex>(kind), arrangement);
}
