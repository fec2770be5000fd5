#pragma once

#include "mainwindow/inventory/InventoryBrowser.h"

/// The maintenance records, by year and month. It opens on the present month.
class MaintenanceView : public InventoryBrowser {
public:
    MaintenanceView() : InventoryBrowser(ListMaintenance) { layOut(); }

    void shown() override;
    void refresh() override;

    // Maintenance records are not listed by type.
    void selectType(const QString&) override {}
    void listType(const RecordType&) override {}

private:
    void addNodes() override;
    void LoadInventoryList(TreeNode& node) override;
    void clearList() override;
    QString listedSubject() const override;

    void listMonth(QDate month);

    QDate m_listedMonth; ///< Its first day; invalid while none is listed.
};
