#include "core/InventoryView.h"

#include "core/MainWindowServices.h"
#include "core/WaitState.h"
#include "platform/Grid.h"

InventoryView* LoadedInventoryView(RecordKind kind) {
    constexpr ViewNumber kViewOfKind[] = {ViewEquipment, ViewEquipmentGroups, ViewRooms, ViewMaintenance};
    if (kind > KindMaintenance)
        return nullptr;
    return dynamic_cast<InventoryView*>(mainWindow().loadedView(kViewOfKind[kind]));
}

void BuildMainTrees(RecordKind kind) {
    if (InventoryView* view = LoadedInventoryView(kind))
        view->BuildMainTree();
    EndWaitAll();
}

void SelectTypeNode(RecordKind kind) {
    if (InventoryView* view = LoadedInventoryView(kind))
        view->selectType(gOpenType[kind].name);
}

void RefreshMainList(RecordKind kind, const RecordType& type) {
    gOpenType[kind] = type;
    SelectTypeNode(kind);
    InventoryView* view = LoadedInventoryView(kind);
    if (!view)
        return;
    const QList<int> arrangement = view->currentGrid()->columnsFrom(0);
    view->listType(type);
    ArrangeInventoryColumns(*view->currentGrid(), static_cast<InventoryListIndex>(kind), arrangement);
}
