#pragma once

#include "platform/Grid.h"
#include "platform/Menus.h"
#include "platform/Tree.h"
#include "records/RecordTab.h"

class frmEquipment;

/// The maintenance history of a piece, a year at a time.
class MaintenanceTab : public RecordTab {
public:
    explicit MaintenanceTab(frmEquipment* window);

    /// Lists the years again, and the records of this year. A tab that nobody has visited stays empty.
    void rebuild();
    void updateCommands() override;

    Tree& tvwMaint = control("tvwMaint");
    Grid& faRecords = control("fa(1)");
    Button& cmdNewMaint = control("cmdNewMaint", "&New");
    Button& cmdEditMaint = control("cmdEditMaint", "&Edit");
    Button& cmdDeleteMaint = control("cmdDeleteMaint", "De&lete");

private:
    void load() override { rebuild(); }
    void buildYears();
    void listRecords(const TreeNode& node);
    void listMonth(int year, int month);
    void openNew();
    void openCurrent();
    void deleteCurrent();

    Menu& mnuPopupMaintenance = control("mnuPopupMaintenance", "Popup Maintenance");
    Action& mnuNew = control("mnuPopupMaintenanceNew", "New");
    Action& mnuEdit = control("mnuPopupMaintenanceEdit", "Edit");
    Action& mnuDelete = control("mnuPopupMaintenanceDelete", "Delete");
    Action& mnuFind = control("mnuPopupMaintenanceFind", "Find");

    frmEquipment& m_window;
};
