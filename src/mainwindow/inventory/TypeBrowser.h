#pragma once

#include "mainwindow/inventory/InventoryBrowser.h"

/// A view of the equipment, the groups or the rooms, by type.
class TypeBrowser : public InventoryBrowser {
public:
    void refresh() override;
    void selectType(const QString& name) override;
    void listType(const RecordType& type) override;

protected:
    using InventoryBrowser::InventoryBrowser;

    void clearList() override;
    void afterDelete() override;

private:
    void addNodes() override;
    void LoadInventoryList(TreeNode& node) override;
    QString listedSubject() const override;

    std::optional<RecordType> m_listedType;
};

class EquipmentView : public TypeBrowser {
public:
    EquipmentView() : TypeBrowser(ListEquipment) { layOut(); }
};

class RoomView : public TypeBrowser {
public:
    RoomView() : TypeBrowser(ListRooms) { layOut(); }
};
